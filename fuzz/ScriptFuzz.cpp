// Fuzzes scripted play: any text as a script, run line by line by the script runner with the
// game's own commands against the game scene, booted headless afresh for each input (so an
// input found by the fuzzer replays alone). After the script the yard's invariants must hold.
//
// The work an input can ask for is bounded so that the fuzzer explores lines rather than waits:
// a `frames` count or a `drag` step count that the runner would accept is lowered to a few
// frames (one beyond the ceiling still reaches the runner unchanged and must be refused), a
// screenshot goes to the work folder, and at most one a script is taken. The data folder is a
// fresh temporary one, so saves on `background` and `quit` are real writes.

#include "app/GameApp.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ScriptRunner.h"
#include "engine/headless/HeadlessPlatform.h"
#include "foundation/SaveData.h"
#include "support/YardInvariants.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr int cFramesCap = 120;   ///< most frames one `frames` line runs here
constexpr int cDragStepsCap = 12; ///< most steps of one `drag` here
constexpr std::size_t cMaxLines = 64;

fs::path WorkFolder() {
    static const fs::path folder = [] {
        fs::path path = fs::temp_directory_path() / ("railyard-scriptfuzz-" + std::to_string(::getpid()));
        fs::create_directories(path);
        return path;
    }();
    return folder;
}

/// Lowers `word` to `cap` when the runner would accept it as a count above the cap.
void Lower(std::string& word, int cap, int ceiling) {
    const auto value = engine::ScriptRunner::ParseInt(word);
    if (value && *value > cap && *value <= ceiling) {
        word = std::to_string(cap);
    }
}

/// The input's lines as the fuzzed script, with the bounds above applied. Lines keep their
/// bytes otherwise: the runner still splits and reads them itself.
std::string Bounded(std::string_view text) {
    std::string out;
    std::size_t lines = 0;
    bool screenshot = false;
    std::size_t start = 0;
    while (start <= text.size() && lines < cMaxLines) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string line(text.substr(start, end - start));
        start = end + 1;
        ++lines;
        std::istringstream split(line);
        std::vector<std::string> words;
        for (std::string word; split >> word;) {
            words.push_back(word);
        }
        if (!words.empty()) {
            if (words[0] == "frames" && words.size() == 2) {
                Lower(words[1], cFramesCap, engine::ScriptRunner::cMaxFrames);
            } else if (words[0] == "drag" && words.size() == 6) {
                Lower(words[5], cDragStepsCap, engine::ScriptRunner::cMaxDragSteps);
            } else if (words[0] == "screenshot") {
                if (screenshot) {
                    continue;
                }
                screenshot = true;
                words.resize(1);
                words.push_back((WorkFolder() / "shot.png").string());
            }
            line.clear();
            for (const std::string& word : words) {
                line += (line.empty() ? "" : " ") + word;
            }
        }
        out += line;
        if (end < text.size()) {
            out += '\n';
        }
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The game logs its start-up and every refusal; thousands of inputs would only slow it.
    engine::Log::SetSink([](engine::Log::eLevel, std::string_view) {});
    // The runner reports a bad line on standard error: once per input is noise here.
    static std::ostringstream refusals;
    std::cerr.rdbuf(refusals.rdbuf());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string script = Bounded(std::string_view(reinterpret_cast<const char*>(data), size));
    const fs::path folder = WorkFolder() / "data";
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    fs::create_directories(folder);

    engine::HeadlessPlatform platform;
    engine::Engine::Options options;
    options.mDataFolder = folder;
    SaveData::UseFolder(folder);
    options.mResourceRoots = GameApp::ResourceRoots();
    options.mSeed = 1;
    options.mLanguage = "en";
    options.mStartTime = engine::WallClock::ParseLocal("2026-01-05T09:00:00");
    engine::Engine engine(platform, std::move(options));
    GameApp::Register(engine);
    engine.LoadScene(GameApp::cGameScene);
    std::ostringstream out;
    engine::ScriptRunner runner(engine, out);
    GameApp::AddScriptCommands(runner);
    std::istringstream in(script);
    const int status = runner.Run(in);
    if (status != 0 && status != 2) {
        std::fprintf(stderr, "the runner ended with status %d\n", status);
        std::abort();
    }
    if (engine.FrameCount() > 0 && engine.SceneName() == GameApp::cGameScene) {
        YardInvariants invariants;
        if (const auto broken = invariants.Check(engine)) {
            std::fprintf(stderr, "after the script: %s\n", broken->c_str());
            std::abort();
        }
    }
    return 0;
}
