// The game in a real window plays the same game per second of wall time whatever rate the
// display draws at: the automatic boxes, the buffs' time and the drone's clock count game ticks,
// and the ticks follow the clock. Needs a display: ctest runs it as `window_pace` under
// xvfb-run; elsewhere (SDL's dummy driver, no DISPLAY) it is skipped with the reason.

#include "app/GameApp.h"
#include "boosts/BonusManager.h"
#include "economy/BuffProfit.h"
#include "economy/GameManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/sdl/SdlPlatform.h"
#include "foundation/SaveData.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

/// Why no real window can be had here; empty when one can.
std::string NoDisplay() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver != nullptr && std::string_view(driver) == "dummy") {
        return "SDL's dummy video driver draws nowhere and paces nothing";
    }
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((display == nullptr || *display == '\0') && (wayland == nullptr || *wayland == '\0')) {
        return "no display";
    }
    return {};
}

/// What the game counted over one stretch of wall time in the window.
struct Played {
    /// Wall time of the stretch between the ends of its first and last frames, as the window
    /// measured it (the engine's injected wall clock moves by it), and as the test's own watch
    /// saw it, which also holds the last frame's drawing.
    double mSeconds = 0.0;
    double mWatched = 0.0;
    std::int64_t mTicks = 0; ///< frame counter
    std::int32_t mBoxes = 0; ///< automatic boxes granted
    std::int32_t mBuff = 0;  ///< buff time used
    std::int32_t mDrone = 0; ///< frames the drone's timer counted
    long mDrawn = 0;         ///< frames drawn
    double mSkipped = 0.0;   ///< seconds of stalls, told instead of played (a machine too busy)
    /// The ticks the stretch held: played and skipped.
    double Held() const { return static_cast<double>(mTicks) + mSkipped * 60.0; }
    /// The same over exactly the stretch's length: a slow display's last frame ends up to a
    /// frame after it.
    double HeldInTheStretch() const;
};

constexpr double cStretchSeconds = 4.0;

double Played::HeldInTheStretch() const { return Held() * cStretchSeconds / mSeconds; }

/// Adds up the time the engine tells as skipped.
class Stalls : public engine::Component {
public:
    double mSeconds = 0.0;

protected:
    void OnTimeSkipped(double seconds) override { mSeconds += seconds; }
};

/// The first automatic box of the stretch is due this many ticks after the game starts.
constexpr std::int64_t cBoxAfter = 150;

/// Plays the game of a player past the lessons in a window drawing `rate` frames a second (as
/// `--fps` sets it) for cStretchSeconds of wall time after its start-up, a buff running.
Played PlayInWindow(int rate, const fs::path& folder, std::string& error) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    SaveData::UseFolder(folder);
    SaveData::Clear();
    SaveData::SetString("mUserName", "Pacer");
    SaveData::SetInt("mTutorial", 1);
    SaveData::SetInt("mAutoBoxCount", 5);
    SaveData::Save();

    engine::SdlPlatform::Options window;
    window.mTitle = "pace";
    const std::unique_ptr<engine::SdlPlatform> platform = engine::SdlPlatform::Create(window, error);
    if (!platform) {
        return {};
    }
    engine::Engine::Options options;
    options.mResourceRoots = GameApp::ResourceRoots();
    options.mDataFolder = folder;
    options.mSeed = 7;
    options.mLanguage = "en";
    options.mFramesPlayed = GameManager::cAutoBoxPeriod - cBoxAfter;
    options.mStartTime = engine::WallClock::ParseLocal("2026-01-05T09:00:00");
    engine::Engine game(*platform, std::move(options));
    game.SetFrameRateOverride(rate);
    GameApp::Register(game);
    game.LoadScene(GameApp::cGameScene);
    while (GameManager::Instance() == nullptr || !GameManager::Instance()->IsLoaded()) {
        game.Step();
    }
    // The first frames load and draw every picture: a stall the stretch does not measure.
    for (int frame = 0; frame < 10; ++frame) {
        game.Step();
    }
    GameManager& wallet = *GameManager::Instance();
    wallet.SetBuff();
    const BuffProfit& buff = *wallet.Buffs().front();
    const BonusManager& drone = *BonusManager::Instance();
    const Stalls& stalls = game.CreateObject("Stalls").AddComponent<Stalls>();

    Played played;
    const std::int64_t ticks = game.FrameCount();
    const std::int32_t boxes = wallet.AutoBoxCount();
    const std::int32_t buffTime = buff.BuffTime();
    const std::int32_t droneTime = drone.Time();
    using Watch = std::chrono::steady_clock;
    const Watch::time_point watched = Watch::now();
    const engine::WallClock::TimePoint start = game.Clock().Now();
    while (played.mWatched < cStretchSeconds) {
        game.Step();
        ++played.mDrawn;
        played.mWatched = std::chrono::duration<double>(Watch::now() - watched).count();
    }
    played.mSeconds = std::chrono::duration<double>(game.Clock().Now() - start).count();
    played.mTicks = game.FrameCount() - ticks;
    played.mBoxes = wallet.AutoBoxCount() - boxes;
    played.mBuff = buffTime - buff.BuffTime();
    played.mDrone = drone.Time() - droneTime;
    played.mSkipped = stalls.mSeconds;
    game.Deliver({engine::InputEvent::Type::Quit, {}});
    return played;
}

std::string Described(const Played& played) {
    return std::to_string(played.mTicks) + " ticks and " + std::to_string(played.mDrawn) + " frames drawn in " +
           std::to_string(played.mSeconds) + " s (" + std::to_string(played.mWatched) + " s on the test's watch), " +
           std::to_string(played.mSkipped) + " s skipped; " + std::to_string(played.mBoxes) + " boxes, buff " +
           std::to_string(played.mBuff) + ", drone " + std::to_string(played.mDrone);
}

TEST(WindowPaceTest, FifteenAndSixtyFramesASecondPlayTheSameGameInTheSameWallTime) {
    if (const std::string why = NoDisplay(); !why.empty()) {
        GTEST_SKIP() << why << ": ctest runs this test as window_pace under xvfb-run";
    }
    const engine::Log::Sink previous = engine::Log::SetSink([](engine::Log::eLevel, std::string_view) {});
    const fs::path folder = fs::temp_directory_path() / ("railyard-test-pace-" + std::to_string(::getpid()));
    std::string error;
    const Played slow = PlayInWindow(15, folder / "15", error);
    ASSERT_TRUE(error.empty()) << error;
    const Played smooth = PlayInWindow(60, folder / "60", error);
    ASSERT_TRUE(error.empty()) << error;
    engine::Log::SetSink(previous);
    SaveData::UseFolder({});
    std::error_code ignored;
    fs::remove_all(folder, ignored);

    const std::string report = "at 15 Hz: " + Described(slow) + "\nat 60 Hz: " + Described(smooth);
    // Drawn at the two rates (the busy machine may not reach 60).
    EXPECT_LE(slow.mDrawn, static_cast<long>(15.0 * cStretchSeconds) + 2) << report;
    EXPECT_GT(static_cast<double>(smooth.mDrawn), 1.5 * static_cast<double>(slow.mDrawn)) << report;
    // 60 ticks a wall second in both, within a tick or two. A stall of the machine (a frame
    // more than a quarter second late) is told as skipped, not played: it counts as held.
    for (const Played* run : {&slow, &smooth}) {
        EXPECT_NEAR(run->mSeconds, run->mWatched, 0.1) << report;
        EXPECT_NEAR(run->Held(), 60.0 * run->mSeconds, 2.0) << report;
        // Every counter of the game counts the ticks.
        EXPECT_EQ(run->mBuff, run->mTicks) << report;
        EXPECT_EQ(run->mDrone, run->mTicks) << report;
        EXPECT_EQ(run->mBoxes, 1) << report;
    }
    EXPECT_NEAR(slow.HeldInTheStretch(), smooth.HeldInTheStretch(), 2.0) << report;
}

} // namespace
