#include "app/GameApp.h"

#include "app/Scenes.h"
#include "book/BookModule.h"
#include "boosts/BoostsModule.h"
#include "economy/SaveCheck.h"
#include "engine/Engine.h"
#include "hud/HudModule.h"
#include "shop/ShopModule.h"
#include "tutorial/TutorialModule.h"
#include "windows/WindowsModule.h"
#include "yard/YardModule.h"

#include <cstdlib>

void GameApp::Register(engine::Engine& engine) {
    SaveCheck::Register(); // before the save store first reads its file
    // Each part of the game registers what it brings (templates, windows, save sections, what it
    // answers to the parts below it), from the bottom up.
    HudModule::Register(engine);
    YardModule::Register(engine);
    WindowsModule::Register(engine);
    TutorialModule::Register(engine);
    BookModule::Register(engine);
    ShopModule::Register(engine);
    BoostsModule::Register(engine);
    engine.RegisterScene(cTitleScene, BuildTitleScene);
    engine.RegisterScene(cGameScene, BuildMainScene);
}

std::vector<std::filesystem::path> GameApp::ResourceRoots() { return {RAILYARD_DATA_DIR, RAILYARD_ASSET_DIR}; }

std::string GameApp::LanguageFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0' && std::string(value) != "C" && std::string(value) != "POSIX") {
            return value;
        }
    }
    return "en";
}

std::filesystem::path GameApp::DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/') {
        return std::filesystem::path(xdg) / "railyard";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "railyard";
    }
    return std::filesystem::current_path() / "railyard-data";
}
