// Railyard: the program. Parses the command line, picks the window or the headless backend,
// and either plays in a window or plays a script.

#include "app/GameApp.h"
#include "app/Replay.h"
#include "app/ShippedTables.h"
#include "engine/Engine.h"
#include "engine/FolderLock.h"
#include "engine/ScriptRunner.h"
#include "engine/SessionRecorder.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/sdl/SdlPlatform.h"
#include "foundation/GameData.h"
#include "foundation/SaveData.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

namespace {

struct CommandLine {
    std::string mGameData;
    std::string mDataDir;
    std::string mLanguage;
    std::optional<std::uint32_t> mSeed;
    std::string mNow;
    bool mHeadless = false;
    std::string mScript;
    std::string mScene;
    bool mDeveloper = false;
    int mFps = 60;
    std::string mRenderer = "accelerated";
    std::string mRecord;
};

/// A scratch data folder for a replay, removed when the program ends.
struct ScratchFolder {
    std::filesystem::path mPath;
    ~ScratchFolder() {
        if (!mPath.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(mPath, ec);
        }
    }
};

/// Opens the script named on the command line, before the game starts, so a bad name costs
/// nothing. Empty when it can be read, else what is wrong with it.
std::optional<std::string> OpenScript(const std::string& name, std::ifstream& file) {
    std::error_code ec;
    const auto status = std::filesystem::status(name, ec);
    if (status.type() == std::filesystem::file_type::not_found) {
        return "no such file";
    }
    if (std::filesystem::is_directory(status)) {
        return "a folder, not a script file";
    }
    errno = 0;
    file.open(name);
    if (!file) {
        return errno != 0 ? std::strerror(errno) : "cannot be opened";
    }
    return std::nullopt;
}

int PlayScript(engine::Engine& engine, std::istream& script) {
    engine::ScriptRunner runner(engine, std::cout);
    GameApp::AddScriptCommands(runner);
    const int status = runner.Run(script);
    if (engine::SessionRecorder* recorder = engine.Recorder()) {
        recorder->Finish(engine.FrameCount());
    }
    return status;
}

} // namespace

int main(int argc, char** argv) {
    // Past a file size limit a write then fails with EFBIG, which the save reports, instead of
    // the signal ending the program in the middle of a save.
    std::signal(SIGXFSZ, SIG_IGN);
    CLI::App app{"Railyard: run a railway company, merge trains and send them round the track."};
    CommandLine options;
    app.add_option("--data", options.mGameData,
                   "Folder of the game's own data (its data/ and assets/; default: found from the program's place, "
                   "or $RAILYARD_DATA)");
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
    app.add_flag("--dev", options.mDeveloper, "Switch on the developer tools (development keys)");
    app.add_option("--fps", options.mFps,
                   "Frames drawn a second in a window (default 60; the game plays 60 ticks a second of wall time at "
                   "any rate); 0 draws uncapped, for measurement")
        ->check(CLI::Range(0, 1000));
    app.add_option("--renderer", options.mRenderer,
                   "Window drawing: accelerated (OpenGL where SDL has it, the default) or software (on the CPU, "
                   "no OpenGL driver loaded)")
        ->check(CLI::IsMember({"accelerated", "software"}));
    app.add_option("--record", options.mRecord,
                   "Write the session as a script to FILE (its start, every input event at its tick, checkpoints), "
                   "which --script FILE replays");
    // Every refusal of the command line is one line.
    app.failure_message([](const CLI::App*, const CLI::Error& error) {
        return "railyard: " + engine::ScriptRunner::Printable(error.what()) + " (see --help)\n";
    });
    CLI11_PARSE(app, argc, argv);
    if (app.count("--script") > 0 && options.mScript.empty()) {
        std::cerr << "railyard: --script: no file named ('-' reads standard input)\n";
        return 2;
    }
    if (app.count("--data") > 0 && options.mGameData.empty()) {
        std::cerr << "railyard: --data: no folder named\n";
        return 2;
    }
    if (app.count("--data-dir") > 0 && options.mDataDir.empty()) {
        std::cerr << "railyard: --data-dir: no folder named\n";
        return 2;
    }
    std::ifstream scriptFile;
    if (!options.mScript.empty() && options.mScript != "-") {
        if (const auto error = OpenScript(options.mScript, scriptFile)) {
            std::cerr << "railyard: --script " << engine::ScriptRunner::Printable(options.mScript) << ": " << *error
                      << '\n';
            return 2;
        }
    } else if (options.mHeadless || options.mScript == "-") {
        // Reading a folder fails quietly through the C library, as if it were empty.
        struct stat input {};
        if (::fstat(STDIN_FILENO, &input) == 0 && S_ISDIR(input.st_mode)) {
            std::cerr << "railyard: standard input is a folder, not a script\n";
            return 2;
        }
    }

    // A recorded session carries its start: the options it ran with and the files of the data
    // folder it started from. What the command line names wins.
    std::optional<Replay> replay;
    if (scriptFile.is_open()) {
        std::string error;
        replay = Replay::Read(scriptFile, error);
        if (!error.empty()) {
            std::cerr << "railyard: --script " << engine::ScriptRunner::Printable(options.mScript) << ": "
                      << engine::ScriptRunner::Printable(error) << '\n';
            return 2;
        }
        scriptFile.clear();
        scriptFile.seekg(0);
        if (replay) {
            if (!options.mSeed) {
                options.mSeed = replay->mSeed;
            }
            if (options.mLanguage.empty()) {
                options.mLanguage = replay->mLanguage;
            }
            if (app.count("--now") == 0) {
                options.mNow = replay->mNow;
            }
            if (options.mScene.empty()) {
                options.mScene = replay->mScene;
            }
            options.mDeveloper = options.mDeveloper || replay->mDeveloper;
        }
    }
    std::ofstream recordFile;
    if (!options.mRecord.empty()) {
        recordFile.open(options.mRecord, std::ios::trunc);
        if (!recordFile) {
            std::cerr << "railyard: --record " << engine::ScriptRunner::Printable(options.mRecord)
                      << ": cannot be written\n";
            return 2;
        }
    }

    const bool headless = options.mHeadless || !options.mScript.empty();
    engine::Engine::Options engineOptions;
    engineOptions.mLanguage = options.mLanguage.empty() ? GameApp::LanguageFromEnvironment() : options.mLanguage;
    engineOptions.mDeveloperMode = options.mDeveloper;
    engineOptions.mSeed = options.mSeed ? *options.mSeed : std::random_device{}();
    if (app.count("--now") > 0 || !options.mNow.empty()) {
        std::string why;
        const auto start = engine::WallClock::ParseLocal(options.mNow, &why);
        if (!start) {
            std::cerr << "railyard: --now " << engine::ScriptRunner::Printable(options.mNow) << ": " << why << '\n';
            return 2;
        }
        engineOptions.mStartTime = *start;
    } else if (headless || recordFile.is_open() || options.mDeveloper) {
        // Headless runs step the clock with their frames, starting from the real time; so does a
        // recorded window, whose frames move it by the wall time they took (the developer tools
        // record every session, for their "save replay").
        engineOptions.mStartTime = std::chrono::system_clock::now();
    }
    // A recorded session starts at the moment its header names, which is written to the
    // millisecond.
    const bool recording = recordFile.is_open() || options.mDeveloper;
    if (recording && engineOptions.mStartTime) {
        engineOptions.mStartTime = Replay::StartMoment(*engineOptions.mStartTime);
    }
    // The game's own data: named, or found from where the program is (an installation's
    // share/railyard, or beside the program in a build folder).
    std::string refusal;
    const auto gameData = GameApp::FindData(options.mGameData, std::getenv(GameData::cVariable),
                                            GameData::Candidates(GameData::ProgramFile()), refusal);
    if (!gameData) {
        std::cerr << "railyard: " << engine::ScriptRunner::Printable(refusal) << '\n';
        return 1;
    }
    GameData::Use(*gameData);
    engineOptions.mResourceRoots = GameApp::ResourceRoots();
    // A damaged table of the installation stops the program before anything reads or writes the save.
    if (const auto damaged = ShippedTables::Check(engineOptions.mResourceRoots)) {
        std::cerr << "railyard: " << engine::ScriptRunner::Printable(*damaged) << '\n';
        return 1;
    }
    // A replay plays in a scratch folder of its own unless told where: never in the player's.
    ScratchFolder scratch;
    if (replay && options.mDataDir.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "railyard-replay-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::cerr << "railyard: cannot make a scratch folder for the replay: " << std::strerror(errno) << '\n';
            return 1;
        }
        scratch.mPath = pattern;
        options.mDataDir = pattern;
    }
    const std::filesystem::path dataDir =
        options.mDataDir.empty() ? GameApp::DefaultDataDir() : std::filesystem::path(options.mDataDir);
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        std::cerr << "railyard: cannot use the data folder " << engine::ScriptRunner::Printable(dataDir.string())
                  << ": " << ec.message() << '\n';
        return 1;
    }

    // One copy of the game at a time on a data folder: two would write over each other's saves.
    // The lock is held until the program ends.
    std::unique_ptr<engine::FolderLock> folderLock;
    std::string lockError;
    switch (engine::FolderLock::Acquire(dataDir, SaveDataBase::LockFileName(), folderLock, lockError)) {
    case engine::FolderLock::eResult::LOCKED:
        break;
    case engine::FolderLock::eResult::HELD_ELSEWHERE:
        std::cerr << "railyard: the game is already running with the data folder "
                  << engine::ScriptRunner::Printable(dataDir.string()) << '\n';
        return 1;
    case engine::FolderLock::eResult::FAILED:
        std::cerr << "railyard: " << engine::ScriptRunner::Printable(lockError) << '\n';
        return 1;
    }

    if (replay) {
        // The replay starts from the recording's files; a folder that holds a game of its own is
        // not written over.
        if (scratch.mPath.empty() && std::filesystem::exists(dataDir / SaveDataBase::FileName(), ec)) {
            std::cerr << "railyard: the replay would write over the saved game in "
                      << engine::ScriptRunner::Printable(dataDir.string()) << "; name an empty --data-dir\n";
            return 1;
        }
        std::string error;
        if (!replay->WriteFiles(dataDir, error)) {
            std::cerr << "railyard: " << engine::ScriptRunner::Printable(error) << '\n';
            return 1;
        }
    }
    std::unique_ptr<engine::SessionRecorder> recorder;
    if (recording) {
        Replay start;
        start.mSeed = engineOptions.mSeed;
        start.mLanguage = engineOptions.mLanguage.starts_with("ja") ? "ja" : "en";
        start.mScene = !options.mScene.empty() ? options.mScene : headless ? GameApp::cGameScene : GameApp::cTitleScene;
        start.mDeveloper = options.mDeveloper;
        recorder =
            start.StartRecording(dataDir, recordFile.is_open() ? &recordFile : nullptr, *engineOptions.mStartTime);
    }

    engineOptions.mDataFolder = dataDir;
    SaveData::UseFolder(dataDir);

    std::unique_ptr<engine::Platform> platform;
    if (headless) {
        platform = std::make_unique<engine::HeadlessPlatform>();
    } else {
        engine::SdlPlatform::Options window;
        window.mTitle = "Railyard";
        window.mVsync = options.mFps != 0;
        window.mSoftwareRenderer = options.mRenderer == "software";
        std::string error;
        platform = engine::SdlPlatform::Create(window, error);
        if (!platform) {
            std::cerr << "railyard: " << error << '\n';
            return 1;
        }
    }

    engine::Engine engine(*platform, std::move(engineOptions));
    engine.SetRecorder(recorder.get());
    if (app.count("--fps") > 0) {
        engine.SetFrameRateOverride(options.mFps); // wins over the game's own 60
    }
    GameApp::Register(engine);
    // The save is read now, once the game's check of it is registered. One that cannot be read
    // at all is left as it is, and the game does not start: a new game would be saved over it.
    if (const SaveDataBase::LoadReport& save = SaveData::LoadReport(); save.mState == SaveDataBase::eLoad::UNREADABLE) {
        const std::string line =
            "cannot read the saved game: " + save.mProblem + "; it is left as it is and the game does not start";
        if (!headless) {
            platform->ShowAlert("Railyard", line);
        }
        std::cerr << "railyard: " << engine::ScriptRunner::Printable(line) << '\n';
        return 1;
    }
    const std::string scene = !options.mScene.empty() ? options.mScene
                              : headless              ? GameApp::cGameScene
                                                      : GameApp::cTitleScene;
    engine.LoadScene(scene);

    int status = 0;
    if (headless) {
        // Without --script, a headless run reads its commands from standard input.
        status = PlayScript(engine, scriptFile.is_open() ? static_cast<std::istream&>(scriptFile) : std::cin);
        // A recording ends with its quit, or with the line that says the session ended without
        // one: a replay that runs out before either was cut short.
        if (status == 0 && replay && !engine.QuitRequested()) {
            std::ifstream again(options.mScript);
            std::string line;
            std::string last;
            while (std::getline(again, line)) {
                if (!line.empty()) {
                    last = line;
                }
            }
            if (last != engine::SessionRecorder::cEndLine) {
                std::cerr << "railyard: the replay ends at tick " << engine.FrameCount()
                          << " before the session's end (the script is cut short)\n";
                status = 2;
            }
        }
    } else if (recorder) {
        // The checkpoints' digests come from the state a script would print.
        std::ostringstream unused;
        engine::ScriptRunner runner(engine, unused);
        GameApp::AddScriptCommands(runner);
        engine.RunUntilQuit();
        recorder->Finish(engine.FrameCount());
    } else {
        engine.RunUntilQuit();
    }
    engine.SetRecorder(nullptr);
    // A game that could not save when it quit has lost what was played since the last save:
    // that is a failure of the run, not a normal end.
    if (status == 0 && !engine.ExitFailure().empty()) {
        std::cerr << "railyard: " << engine.ExitFailure() << '\n';
        status = 1;
    }
    return status;
}
