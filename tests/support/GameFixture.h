#pragma once

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/ScriptRunner.h"
#include "engine/headless/HeadlessPlatform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

class TrainManager;
class Train;

/// Boots the real game headless, as a player would find it: a fresh game scene with a fixed
/// seed and clock. Tests then play it through scripted touches and frames.
class GameFixture : public ::testing::Test {
protected:
    void SetUp() override { Boot(); }
    void TearDown() override;

    /// The headless platform of the next boot; a test may hand in its own (one that checks
    /// something before every frame, say).
    virtual std::unique_ptr<engine::HeadlessPlatform> MakePlatform() {
        return std::make_unique<engine::HeadlessPlatform>();
    }
    /// Starts a new engine on the given scene (the game scene unless told otherwise).
    void Boot(const std::string& scene = "SampleScene", std::uint32_t seed = 7, const std::string& language = "en",
              const std::string& now = "2026-01-05T09:00:00");
    /// The test's own persistent data folder (saves, preferences), empty at the start.
    const std::filesystem::path& DataFolder();
    /// Quits the running game (it saves) and starts it again on the same data folder, the wall
    /// clock `secondsLater` after the moment it quit.
    void Restart(double secondsLater = 0.0);
    /// Writes save values before the game starts (the store is fresh), then boots.
    void BootWithSave(const std::function<void()>& write, const std::string& language = "en");
    /// Closes every announcement window that is open (rank-up, reveal, card) through its button.
    void CloseWindows();
    /// Drops the train of `slot` on the bin as a finger would and, when the game asks first (the
    /// yard's best or last train), answers yes.
    void Scrap(int slot);
    /// Plays script lines; fails the test on a bad line.
    void Play(const std::string& script);
    void Frames(int count) { mRunner->Frames(count); }
    /// What `state` prints, parsed.
    std::string StateLine();

    TrainManager& Yard();
    Train* At(int slot);
    engine::Engine& Engine() { return *mEngine; }
    /// Log lines written since the last boot, as "[info] text" or "[error] text".
    const std::vector<std::string>& LogLines() const { return mLog; }
    bool Logged(const std::string& line) const;
    /// Sound effects the game asked the audio device to play since the boot, by name
    /// ("train_se03"), in order; the music is left out.
    std::vector<std::string> PlayedSounds() const;
    /// The texts the current frame draws, in drawing order.
    std::vector<engine::DrawText> DrawnTexts();
    /// The characters (code points, spaces left out) of a drawn text that come out as the box a
    /// font draws for a character it has no glyph for: each is drawn alone, as the text is, and
    /// compared with a character no font has.
    static std::vector<std::string> BoxedCharacters(const engine::DrawText& text);
    /// Calls `visit` for every object at or below `root` that has an image, depth first.
    static void ForEachImage(engine::SceneObject& root,
                             const std::function<void(engine::SceneObject&, const engine::Image&)>& visit);

    std::unique_ptr<engine::HeadlessPlatform> mPlatform;
    std::unique_ptr<engine::Engine> mEngine;
    std::ostringstream mOut;
    std::unique_ptr<engine::ScriptRunner> mRunner;
    std::vector<std::string> mLog;
    engine::Log::Sink mPreviousSink;
    std::filesystem::path mDataFolder;
    bool mDeveloperMode = false;    ///< the next Boot switches the developer tools on
    std::int64_t mFramesPlayed = 0; ///< the next Boot starts with this many frames counted
    /// The next Boot keeps the navigator's tutorial, so that a new game greets the player. Off,
    /// the game goes without its tutorial window (as a build without one would), and the tests of
    /// other parts play their new games without the greeting over the yard.
    bool mWithTutorial = false;
    /// The folders the next Boot looks resources up in; empty, the program's own
    /// (GameApp::ResourceRoots). A test may put a folder of damaged tables first.
    std::vector<std::filesystem::path> mResourceRoots;
    /// Why the last Boot refused to start the game (a damaged table), as the program prints it
    /// after "railyard: "; the engine is then not made.
    std::optional<std::string> mTableRefusal;
};
