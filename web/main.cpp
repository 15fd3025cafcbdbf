// Railyard in a browser: the program of the web build. The browser calls Frame once per
// animation frame, whose Step plays the game ticks the time since the last one holds (60 a
// second at any display rate); the game starts once the persistent data folder has been read
// from the page's storage. The page (web/shell.html) reads the game's state through railyard_state.
// "?dev=1" in the address switches on the developer tools and records the session in memory, for
// the debug window's "save replay" (offered as a download).

#include "app/GameApp.h"
#include "app/Replay.h"
#include "app/ShippedTables.h"
#include "engine/Engine.h"
#include "engine/HitArea.h"
#include "engine/Log.h"
#include "engine/ScriptRunner.h"
#include "engine/SessionRecorder.h"
#include "engine/web/WebPlatform.h"
#include "engine/web/WebStorage.h"
#include "foundation/GameData.h"
#include "foundation/GameText.h"
#include "foundation/SaveData.h"

#include <emscripten.h>
#include <emscripten/html5.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>
#include <sstream>
#include <string>

namespace {

/// The data folder inside emscripten's file system, kept in IndexedDB.
constexpr const char* cDataFolder = "/data";
/// Where the page's package puts the game's tables (data/) and art (assets/): the game's data
/// folder, and the folder the program starts in.
constexpr const char* cGameFolder = "/game";

struct WebGame {
    std::unique_ptr<engine::WebPlatform> mPlatform;
    std::unique_ptr<engine::SessionRecorder> mRecorder; ///< with the developer tools only
    std::unique_ptr<engine::Engine> mEngine;
    std::ostringstream mStateOut;
    std::unique_ptr<engine::ScriptRunner> mStateRunner; ///< answers the page's state questions
    bool mMounted = false; ///< the data folder is being read (once the page holds the game)
    bool mStarted = false;
    bool mStopped = false; ///< another tab took the game over: nothing more is played or saved
    bool mDrawn = false;   ///< the first frame has been drawn
};

WebGame& Game() {
    static WebGame game;
    return game;
}

/// The page's language: "?lang=ja" or "?lang=en" in the address, else the browser's.
std::string PageLanguage() {
    const char* text = emscripten_run_script_string(
        "String(new URLSearchParams(location.search).get('lang') || navigator.language || 'en')");
    const std::string language = text ? text : "en";
    return language.starts_with("ja") ? "ja" : "en";
}

/// The developer tools: "?dev=1" in the address.
bool PageDeveloper() {
    return MAIN_THREAD_EM_ASM_INT({ return new URLSearchParams(location.search).get('dev') == '1' ? 1 : 0; }) != 0;
}

void Fail(const std::string& line) {
    engine::Log::Error(line);
    MAIN_THREAD_EM_ASM({ Module.railyardFailed&& Module.railyardFailed(UTF8ToString($0)); }, line.c_str());
    emscripten_cancel_main_loop();
}

void Start() {
    MAIN_THREAD_EM_ASM({ performance.mark('railyard-start'); });
    WebGame& game = Game();
    // A damaged table of the installation stops the game before anything reads the save.
    if (const auto damaged = ShippedTables::Check(GameApp::ResourceRoots())) {
        Fail("railyard: " + *damaged);
        return;
    }
    // The desktop check for a display looks for a chosen driver; the browser always has one.
    setenv("SDL_VIDEODRIVER", "emscripten", 0);
    double cssWidth = 0;
    double cssHeight = 0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    // The page letterboxes the canvas to 9:16; a page not laid out yet gets a phone's size.
    const int width = cssWidth >= 90 ? static_cast<int>(std::lround(std::min(cssWidth, 1080.0))) : 390;
    const int height = cssHeight >= 160 ? static_cast<int>(std::lround(std::min(cssHeight, 1920.0))) : 693;
    std::string error;
    game.mPlatform = engine::WebPlatform::Create(width, height, error);
    if (!game.mPlatform) {
        Fail("railyard: " + error);
        return;
    }
    engine::Engine::Options options;
    options.mResourceRoots = GameApp::ResourceRoots();
    options.mLanguage = PageLanguage();
    options.mSeed = std::random_device{}();
    options.mDataFolder = cDataFolder;
    // The developer tools record the session; its clock moves with the frames' wall time from
    // the moment the recording's header names.
    Replay start;
    start.mDeveloper = PageDeveloper();
    if (start.mDeveloper) {
        options.mDeveloperMode = true;
        options.mStartTime = Replay::StartMoment(std::chrono::system_clock::now());
        start.mSeed = options.mSeed;
        start.mLanguage = options.mLanguage;
        start.mScene = GameApp::cTitleScene;
        game.mRecorder = start.StartRecording(cDataFolder, nullptr, *options.mStartTime);
    }
    SaveData::UseFolder(cDataFolder);
    game.mEngine = std::make_unique<engine::Engine>(*game.mPlatform, std::move(options));
    // Before the state runner's commands are added: they give the checkpoints their digests.
    game.mEngine->SetRecorder(game.mRecorder.get());
    GameApp::Register(*game.mEngine);
    game.mEngine->LoadScene(GameApp::cTitleScene);
    game.mStateRunner = std::make_unique<engine::ScriptRunner>(*game.mEngine, game.mStateOut);
    GameApp::AddScriptCommands(*game.mStateRunner);
    game.mStarted = true;
    MAIN_THREAD_EM_ASM({ performance.mark('railyard-loaded'); });
    MAIN_THREAD_EM_ASM({ Module.railyardStarted&& Module.railyardStarted(); });
}

/// One tab plays the game at a time: the page says when this one holds it (web/shell.html).
bool PageHoldsGame() {
    return MAIN_THREAD_EM_ASM_INT({ return Module.railyardOwner ? 1 : 0; }) != 0;
}

void Frame() {
    WebGame& game = Game();
    if (!game.mMounted) {
        // The data folder is read only once no other tab plays: the one that did has saved by then.
        if (PageHoldsGame()) {
            game.mMounted = true;
            engine::web::WebStorage::Mount(cDataFolder);
        }
        return;
    }
    if (!game.mStarted) {
        if (engine::web::WebStorage::IsReady()) {
            Start();
        }
        return;
    }
    game.mEngine->Step();
    if (!game.mDrawn) {
        // The title's first frame is on the screen: the page's start-up ends here.
        game.mDrawn = true;
        MAIN_THREAD_EM_ASM({ performance.mark('railyard-title'); });
    }
    if (game.mEngine->QuitRequested()) {
        emscripten_cancel_main_loop();
    }
}

} // namespace

extern "C" {

/// The `state` line of scripted play, as JSON text; "null" before the game has started. The
/// text stays valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* railyard_state() {
    static std::string line;
    WebGame& game = Game();
    if (!game.mStarted) {
        line = "null";
        return line.c_str();
    }
    game.mStateOut.str("");
    std::istringstream script("state\n");
    game.mStateRunner->Run(script);
    line = game.mStateOut.str();
    while (!line.empty() && line.back() == '\n') {
        line.pop_back();
    }
    return line.c_str();
}

/// Where a finger would touch the object named `name`: the centre of its hit area, as JSON
/// {"x","y"} in reference units (origin at the screen centre, y up); "null" when no active object
/// of that name has one. The text stays valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* railyard_touch_point(const char* name) {
    static std::string line;
    line = "null";
    WebGame& game = Game();
    if (game.mStarted && name != nullptr) {
        if (engine::SceneObject* object = game.mEngine->FindObject(name)) {
            if (const auto* area = object->GetComponent<engine::HitArea>()) {
                const engine::Vec2 at = area->WorldRect().center;
                line = "{\"x\":" + std::to_string(at.x) + ",\"y\":" + std::to_string(at.y) + "}";
            }
        }
    }
    return line.c_str();
}

/// The page is being hidden (another app or tab) or closed, told by "visibilitychange" and
/// "pagehide" alike: a hidden page gets no animation frames, so one frame runs now to hand the
/// "hidden" event to the game, which saves as a phone app does when it goes to the background
/// (a frame that brings it plays a tick for it, however soon after the last one it comes). The
/// time until the page shows again is the return's to pay, not a stall's.
EMSCRIPTEN_KEEPALIVE void railyard_page_hidden() {
    WebGame& game = Game();
    if (game.mStarted && !game.mStopped && !game.mEngine->QuitRequested()) {
        game.mPlatform->AnnounceHidden();
        game.mEngine->Step();
    }
}

/// Another tab takes the game over: this one saves as a page going to the background does, and
/// then plays and writes nothing more (its frames stop).
EMSCRIPTEN_KEEPALIVE void railyard_stop() {
    railyard_page_hidden();
    Game().mStopped = true;
    emscripten_cancel_main_loop();
}

/// The page's own texts (GameApp::cPageTexts) in the page's language, as a JSON object by name.
/// The text stays valid until the next call; readable once main has run.
EMSCRIPTEN_KEEPALIVE const char* railyard_page_texts() {
    static std::string line;
    const bool japanese = PageLanguage() == "ja";
    nlohmann::json texts = nlohmann::json::object();
    for (const GameApp::PageText& text : GameApp::cPageTexts) {
        texts[text.mName] = GameTextIn(text.mKey, japanese);
    }
    line = texts.dump();
    return line.c_str();
}
}

int main() {
    if (chdir(cGameFolder) != 0) {
        Fail(std::string("railyard: the page's package has no ") + cGameFolder + " folder");
        return 1;
    }
    GameData::Use(cGameFolder);
    MAIN_THREAD_EM_ASM({ performance.mark('railyard-main'); });
    // The page's own texts can be read from here on (railyard_page_texts), also in a tab that
    // waits for another to let the game go and so starts no engine.
    MAIN_THREAD_EM_ASM({ Module.railyardMainRan&& Module.railyardMainRan(); });
    emscripten_set_main_loop(Frame, 0, 0);
    return 0;
}
