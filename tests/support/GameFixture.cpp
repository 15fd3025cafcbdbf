/*
 * Runs the game headless for a test and gives the test handles to play and inspect it. Boot builds
 * a chain in which each part uses the one before: platform, engine, script runner. It is taken
 * down in the opposite order, runner first. Touches go as script text through Play to the runner,
 * whose output lands in mOut, while the log sink set by Boot fills mLog. Restart and BootWithSave
 * boot again on the same data folder, so saved values carry from one engine to the next. TearDown
 * gives the log sink back and deletes the folder.
 */
#include "support/GameFixture.h"
#include "tutorial/tutorial.h"

#include "app/GameApp.h"
#include "app/ShippedTables.h"
#include "engine/Button.h"
#include "engine/Utf8.h"
#include "foundation/SaveData.h"
#include "tutorial/TutorialAssets.h"
#include "windows/SceneManagers.h"
#include "yard/Train.h"
#include "yard/TrainManager.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include <unistd.h>

void GameFixture::Boot(const std::string& scene, std::uint32_t seed, const std::string& language,
                       const std::string& now) {
    // The runner refers to the engine and the engine to the platform, so the old ones go in this
    // order before MakePlatform replaces the platform beneath them.
    mRunner.reset();
    mEngine.reset();
    mPlatform = MakePlatform();
    // Cleared after the old engine is gone, so lines it logged while closing don't count as lines
    // of the new boot.
    mLog.clear();
    auto previous = engine::Log::SetSink([this](engine::Log::eLevel level, std::string_view line) {
        mLog.push_back((level == engine::Log::eLevel::ERROR ? "[error] " : "[info] ") + std::string(line));
    });
    // A sink already kept is not overwritten: a second Boot gets back the lambda of the first, and
    // restoring that one in TearDown would leave the log pointing at a dead fixture.
    if (!mPreviousSink) {
        mPreviousSink = std::move(previous);
    }
    engine::Engine::Options options;
    options.mResourceRoots = mResourceRoots.empty() ? GameApp::ResourceRoots() : mResourceRoots;
    // As the program does: damaged tables stop it before anything reads the save.
    mTableRefusal = ShippedTables::Check(options.mResourceRoots);
    // On refusal mEngine and mRunner stay null, so a test with damaged tables has to look at
    // mTableRefusal before it calls Engine(), Play or Frames.
    if (mTableRefusal) {
        return;
    }
    options.mDataFolder = DataFolder();
    SaveData::UseFolder(options.mDataFolder);
    options.mSeed = seed;
    options.mLanguage = language;
    options.mStartTime = engine::WallClock::ParseLocal(now);
    options.mDeveloperMode = mDeveloperMode;
    options.mFramesPlayed = mFramesPlayed;
    mEngine = std::make_unique<engine::Engine>(*mPlatform, std::move(options));
    GameApp::Register(*mEngine);
    // This has to stand after Register and before LoadScene, so that the scene loads with the
    // template already gone.
    if (!mWithTutorial) {
        mEngine->Templates().Remove(TutorialAssets::cTutorialTemplate);
    }
    mEngine->LoadScene(scene);
    mOut.str("");
    mRunner = std::make_unique<engine::ScriptRunner>(*mEngine, mOut);
    GameApp::AddScriptCommands(*mRunner);
}

// The engine goes while the fixture's sink is still set, so its last lines reach mLog. The error
// code keeps a failed delete from throwing out of the teardown.
void GameFixture::TearDown() {
    mRunner.reset();
    mEngine.reset();
    engine::Log::SetSink(std::move(mPreviousSink));
    std::error_code ec;
    std::filesystem::remove_all(DataFolder(), ec);
}

// Made on the first call and then reused, which is how saves outlive a Restart. Process id, suite
// and test name keep parallel runs apart, as in
// railyard-test-4242-SoakTest-RandomPlayKeepsTheYardSound. A leftover folder of that name is
// emptied first.
const std::filesystem::path& GameFixture::DataFolder() {
    if (mDataFolder.empty()) {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        mDataFolder = std::filesystem::temp_directory_path() / ("railyard-test-" + std::to_string(::getpid()) + "-" +
                                                                test->test_suite_name() + "-" + test->name());
        std::filesystem::remove_all(mDataFolder);
        std::filesystem::create_directories(mDataFolder);
    }
    return mDataFolder;
}

// The clock is read from the old engine before Boot destroys it. Scene, seed 7 and English are
// fixed here, so a language given to an earlier Boot does not carry over.
void GameFixture::Restart(double secondsLater) {
    mEngine->Deliver({engine::InputEvent::Type::Quit, {}});
    engine::WallClock clock(mEngine->Clock().Now());
    clock.Advance(secondsLater);
    Boot("SampleScene", 7, "en", engine::WallClock::FormatLocal(clock.Now()));
}

std::vector<engine::DrawText> GameFixture::DrawnTexts() {
    std::vector<engine::DrawText> texts;
    for (const engine::DrawItem& item : mEngine->BuildRenderList().items) {
        if (item.kind == engine::DrawItem::Kind::Text) {
            texts.push_back(item.text);
        }
    }
    return texts;
}

std::vector<std::string> GameFixture::BoxedCharacters(const engine::DrawText& text) {
    engine::SdlSurfaceRenderer renderer;
    auto pixels = [&](std::string_view character) {
        engine::DrawItem item;
        item.kind = engine::DrawItem::Kind::Text;
        item.text = text;
        item.text.text.assign(character);
        // Place, turn and opacity are made the same for each character, so two pictures differ by
        // glyph alone. Text faded to nothing would otherwise make all characters look equal.
        item.text.center = {};
        item.text.rotation = 0.0f;
        item.text.color = text.color.WithAlpha(1.0f);
        engine::RenderList frame;
        frame.items.push_back(item);
        std::vector<std::uint32_t> copy;
        if (const SDL_Surface* surface = renderer.Render(frame)) {
            for (int row = 0; row < surface->h; ++row) {
                // The pitch counts bytes and can exceed the width of the pixels, so rows are
                // stepped in bytes and the padding stays out of the comparison.
                const auto* line = reinterpret_cast<const std::uint32_t*>(
                    static_cast<const std::uint8_t*>(surface->pixels) + row * surface->pitch);
                copy.insert(copy.end(), line, line + surface->w);
            }
        }
        return copy;
    };
    const std::vector<std::uint32_t> box = pixels("\U0010FFFD"); // a private character of no font
    std::vector<std::string> boxed;
    for (std::size_t at = 0; at < text.text.size();) {
        const auto [code, length] = engine::DecodeUtf8(text.text, at);
        // At least one byte is taken even if the decoder reports a length of zero, so the loop
        // always moves on.
        const std::string_view character = std::string_view(text.text).substr(at, std::max<std::size_t>(length, 1));
        at += character.size();
        if (code != U' ' && code != U'\n' && code != 0x3000 && pixels(character) == box) {
            boxed.emplace_back(character);
        }
    }
    return boxed;
}

// The old game is destroyed before the store is written, so it can't mix its own values in. If the
// save fails, the assertion leaves this method and nothing is booted.
void GameFixture::BootWithSave(const std::function<void()>& write, const std::string& language) {
    mRunner.reset();
    mEngine.reset();
    SaveData::UseFolder(DataFolder());
    write();
    ASSERT_TRUE(SaveData::Save());
    Boot("SampleScene", 7, language);
}

// Each round tries the three buttons in turn and a round without a press ends the work. The limit
// of ten rounds keeps a window that opens again and again from hanging the test.
void GameFixture::CloseWindows() {
    for (int i = 0; i < 10; ++i) {
        bool pressed = false;
        for (const char* name : {"RankUpClose", "NewTrainClose", "OmedetouClose"}) {
            for (engine::SceneObject* object : mEngine->Objects()) {
                // Only what a tap reaches: a window under another one's veil waits for that one.
                if (object->Name() == name && engine::Button::ReachOf(*object).mReachable) {
                    // The press can change the object list being walked, so the loop is left right
                    // after it.
                    Play(std::string("press ") + name);
                    pressed = true;
                    break;
                }
            }
        }
        if (!pressed) {
            return;
        }
        Frames(1); // a reserved window may open now
    }
}

// The frame after the drag gives the question time to open. With no reachable CautionYes the drop
// needed no answer, and the method ends without a press.
void GameFixture::Scrap(int slot) {
    Play("drag-slot " + std::to_string(slot) + " trash\nframes 1");
    for (engine::SceneObject* object : mEngine->Objects()) {
        if (object->Name() == "CautionYes" && engine::Button::ReachOf(*object).mReachable) {
            Play("press CautionYes\nframes 1");
            return;
        }
    }
}

// The runner explains refused lines on standard error, which is captured to become the failure
// message. The assertion returns from Play alone: the caller runs on after a failure.
void GameFixture::Play(const std::string& script) {
    std::istringstream in(script);
    testing::internal::CaptureStderr();
    const int status = mRunner->Run(in);
    const std::string errors = testing::internal::GetCapturedStderr();
    ASSERT_EQ(status, 0) << errors;
}

std::string GameFixture::StateLine() {
    mOut.str("");
    Play("state");
    return mOut.str();
}

// Needs a booted game scene, as the instance is dereferenced unchecked.
TrainManager& GameFixture::Yard() { return *TrainManager::Instance(); }

Train* GameFixture::At(int slot) { return Yard().TrainAt(slot); }

// Walks with its own stack instead of recursion. A parent comes before its children and the last
// child before the first: a root with children A and B gives root, B with all below it, then A.
void GameFixture::ForEachImage(engine::SceneObject& root,
                               const std::function<void(engine::SceneObject&, const engine::Image&)>& visit) {
    std::vector<engine::RectTransform*> open{&root.Transform()};
    while (!open.empty()) {
        engine::RectTransform* at = open.back();
        open.pop_back();
        open.insert(open.end(), at->Children().begin(), at->Children().end());
        if (const auto* image = at->Object().GetComponent<engine::Image>()) {
            visit(at->Object(), *image);
        }
    }
}

bool GameFixture::Logged(const std::string& line) const {
    return std::find(mLog.begin(), mLog.end(), line) != mLog.end();
}

// The platform is new with each Boot, so its history starts there. A file ending in
// /Sound/SE/train_se03 plus an extension comes out as train_se03.
std::vector<std::string> GameFixture::PlayedSounds() const {
    std::vector<std::string> names;
    for (const auto& record : mPlatform->GetHeadlessAudio().History()) {
        if (record.mFile.find("/Sound/SE/") == std::string::npos) {
            continue; // the music
        }
        names.push_back(std::filesystem::path(record.mFile).stem().string());
    }
    return names;
}
