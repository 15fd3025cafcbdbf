#include "support/GameFixture.h"

#include "app/GameApp.h"
#include "yard/Train.h"
#include "yard/TrainManager.h"

#include <filesystem>

void GameFixture::Boot(const std::string& scene, std::uint32_t seed, const std::string& language) {
    mRunner.reset();
    mEngine.reset();
    mPlatform = std::make_unique<engine::HeadlessPlatform>();
    mLog.clear();
    auto previous = engine::Log::SetSink([this](engine::Log::eLevel level, std::string_view line) {
        mLog.push_back((level == engine::Log::eLevel::ERROR ? "[error] " : "[info] ") + std::string(line));
    });
    if (!mPreviousSink) {
        mPreviousSink = std::move(previous);
    }
    engine::Engine::Options options;
    options.mResourceRoots = GameApp::ResourceRoots();
    options.mSeed = seed;
    options.mLanguage = language;
    options.mStartTime = engine::WallClock::ParseLocal("2026-01-05T09:00:00");
    mEngine = std::make_unique<engine::Engine>(*mPlatform, std::move(options));
    GameApp::Register(*mEngine);
    mEngine->LoadScene(scene);
    mOut.str("");
    mRunner = std::make_unique<engine::ScriptRunner>(*mEngine, mOut);
    GameApp::AddScriptCommands(*mRunner);
}

void GameFixture::TearDown() {
    mRunner.reset();
    mEngine.reset();
    engine::Log::SetSink(std::move(mPreviousSink));
}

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

TrainManager& GameFixture::Yard() { return *TrainManager::Instance(); }

Train* GameFixture::At(int slot) { return Yard().TrainAt(slot); }

bool GameFixture::Logged(const std::string& line) const {
    return std::find(mLog.begin(), mLog.end(), line) != mLog.end();
}

std::vector<std::string> GameFixture::PlayedSounds() const {
    std::vector<std::string> names;
    for (const auto& record : mPlatform->GetHeadlessAudio().History()) {
        names.push_back(std::filesystem::path(record.mFile).stem().string());
    }
    return names;
}
