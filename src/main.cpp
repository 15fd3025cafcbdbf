// Railyard: the program. Parses the command line, picks the window or the headless backend,
// and either plays in a window or plays a script.

#include "app/GameApp.h"
#include "engine/Engine.h"
#include "engine/ScriptRunner.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/sdl/SdlPlatform.h"
#include "foundation/SaveData.h"

#include <CLI/CLI.hpp>

#include <csignal>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>

namespace {

struct CommandLine {
    std::string mDataDir;
    std::string mLanguage;
    std::optional<std::uint32_t> mSeed;
    std::string mNow;
    bool mHeadless = false;
    std::string mScript;
    std::string mScene;
};

int PlayScript(engine::Engine& engine, const std::string& script) {
    engine::ScriptRunner runner(engine, std::cout);
    GameApp::AddScriptCommands(runner);
    if (script.empty() || script == "-") {
        return runner.Run(std::cin);
    }
    std::ifstream file(script);
    if (!file) {
        std::cerr << "cannot read the script " << script << '\n';
        return 2;
    }
    return runner.Run(file);
}

} // namespace

int main(int argc, char** argv) {
    // Past a file size limit a write then fails with EFBIG, which the save reports, instead of
    // the signal ending the program in the middle of a save.
    std::signal(SIGXFSZ, SIG_IGN);
    CLI::App app{"Railyard: run a railway company, merge trains and send them round the track."};
    CommandLine options;
    app.add_option("--data-dir", options.mDataDir, "Folder for the save data (default: $XDG_DATA_HOME/railyard)");
    app.add_option("--lang", options.mLanguage, "Language of the game's texts")->check(CLI::IsMember({"ja", "en"}));
    app.add_option("--seed", options.mSeed, "Seed of the random numbers, for repeatable runs");
    app.add_option("--now", options.mNow, "Wall clock at start, local ISO 8601 time (e.g. 2026-12-23T09:30:00)");
    app.add_flag("--headless", options.mHeadless, "Run without a window or sound, with fixed 1/60 s frames");
    app.add_option("--script", options.mScript,
                   "Play the commands of FILE ('-' for standard input); implies --headless");
    app.add_option("--scene", options.mScene,
                   "Scene to start in: Title or SampleScene (default: Title in a window, "
                   "SampleScene for scripts)")
        ->check(CLI::IsMember({GameApp::cTitleScene, GameApp::cGameScene}));
    CLI11_PARSE(app, argc, argv);

    const bool headless = options.mHeadless || !options.mScript.empty();
    engine::Engine::Options engineOptions;
    engineOptions.mResourceRoots = GameApp::ResourceRoots();
    engineOptions.mLanguage = options.mLanguage.empty() ? GameApp::LanguageFromEnvironment() : options.mLanguage;
    engineOptions.mSeed = options.mSeed ? *options.mSeed : std::random_device{}();
    if (!options.mNow.empty()) {
        const auto start = engine::WallClock::ParseLocal(options.mNow);
        if (!start) {
            std::cerr << "--now: not a local ISO 8601 time: " << options.mNow << '\n';
            return 2;
        }
        engineOptions.mStartTime = *start;
    } else if (headless) {
        // Headless runs step the clock with their frames, starting from the real time.
        engineOptions.mStartTime = std::chrono::system_clock::now();
    }
    const std::filesystem::path dataDir =
        options.mDataDir.empty() ? GameApp::DefaultDataDir() : std::filesystem::path(options.mDataDir);
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        std::cerr << "cannot use the data folder " << dataDir.string() << ": " << ec.message() << '\n';
        return 1;
    }

    engineOptions.mDataFolder = dataDir;
    SaveData::UseFolder(dataDir);

    std::unique_ptr<engine::Platform> platform;
    if (headless) {
        platform = std::make_unique<engine::HeadlessPlatform>();
    } else {
        engine::SdlPlatform::Options window;
        window.mTitle = "Railyard";
        std::string error;
        platform = engine::SdlPlatform::Create(window, error);
        if (!platform) {
            std::cerr << "railyard: " << error << '\n';
            return 1;
        }
    }

    engine::Engine engine(*platform, std::move(engineOptions));
    GameApp::Register(engine);
    const std::string scene = !options.mScene.empty() ? options.mScene
                              : headless              ? GameApp::cGameScene
                                                      : GameApp::cTitleScene;
    engine.LoadScene(scene);

    int status = 0;
    if (headless) {
        // Without --script, a headless run reads its commands from standard input.
        status = PlayScript(engine, options.mScript);
    } else {
        engine.RunUntilQuit();
    }
    // A game that could not save when it quit has lost what was played since the last save:
    // that is a failure of the run, not a normal end.
    if (status == 0 && !engine.ExitFailure().empty()) {
        std::cerr << "railyard: " << engine.ExitFailure() << '\n';
        status = 1;
    }
    return status;
}
