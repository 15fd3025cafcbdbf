/*
 * Connects the game to the engine and reads its language and data folder from the environment.
 * Register hands over the templates and both scene builders, so it must run before a scene is
 * loaded by name. The other functions need no engine.
 */
#include "app/GameApp.h"

#include "app/Scenes.h"
#include "boosts/BonusTemplates.h"
#include "boosts/BoostTemplates.h"
#include "book/BookTemplates.h"
#include "economy/SaveCheck.h"
#include "engine/Engine.h"
#include "hud/HudTemplates.h"
#include "shop/ShopTemplates.h"
#include "windows/WindowTemplates.h"
#include "yard/YardTemplates.h"

#include <cstdlib>

void GameApp::Register(engine::Engine& engine) {
    SaveCheck::Register(); // before the save store first reads its file
    RegisterYardTemplates(engine.Templates());
    RegisterHudTemplates(engine.Templates());
    RegisterWindowTemplates(engine.Templates());
    RegisterShopTemplates(engine.Templates());
    RegisterBonusTemplates(engine.Templates());
    RegisterBoostTemplates(engine.Templates());
    RegisterBookTemplates(engine.Templates());
    engine.RegisterScene(cTitleScene, BuildTitleScene);
    engine.RegisterScene(cGameScene, BuildMainScene);
}

std::vector<std::filesystem::path> GameApp::ResourceRoots() { return {RAILYARD_DATA_DIR, RAILYARD_ASSET_DIR}; }

std::string GameApp::LanguageFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // "C" and "POSIX" name no language, so they are skipped like an empty value: LC_ALL=C with
        // LANG=ja_JP.UTF-8 gives "ja_JP.UTF-8", suffix included.
        if (value != nullptr && *value != '\0' && std::string(value) != "C" && std::string(value) != "POSIX") {
            return value;
        }
    }
    return "en";
}

std::filesystem::path GameApp::DefaultDataDir() {
    // A relative XDG_DATA_HOME is ignored, as the XDG convention asks, and HOME is tried next.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/') {
        return std::filesystem::path(xdg) / "railyard";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "railyard";
    }
    // With neither variable usable, the folder depends on where the program was started.
    return std::filesystem::current_path() / "railyard-data";
}
