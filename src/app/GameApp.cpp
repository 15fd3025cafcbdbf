/*
 * Registers the game's modules and its two scenes with the engine, and settles which folders and
 * language the program starts with. The search for the data folder rests on one completeness
 * check, which gives a short reason for a folder that will not do and nothing for one that will;
 * the search turns those reasons into a single refusal text. The remaining functions read only the
 * environment. No state is kept here between calls, so the only order that matters is the one
 * inside registration.
 */
#include "app/GameApp.h"

#include "app/AppAssets.h"
#include "app/Scenes.h"
#include "app/ShippedTables.h"
#include "book/BookModule.h"
#include "boosts/BoostsModule.h"
#include "economy/SaveCheck.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "foundation/FoundationAssets.h"
#include "foundation/GameData.h"
#include "hud/HudAssets.h"
#include "hud/HudModule.h"
#include "shop/ShopModule.h"
#include "tutorial/TutorialModule.h"
#include "windows/WindowsAssets.h"
#include "windows/WindowsModule.h"
#include "yard/YardModule.h"

#include <cstdlib>
#include <system_error>

namespace fs = std::filesystem;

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

std::vector<fs::path> GameApp::ResourceRoots() { return GameData::Roots(GameData::Folder()); }

// Checks go from cheap to detailed and stop at the first failure, so the reason names one missing
// part even when several are missing.
std::optional<std::string> GameApp::MissingData(const fs::path& folder) {
    std::error_code ec;
    // The error_code overloads turn a path that cannot be examined into a reason for refusal; the
    // plain overloads would throw out of the search.
    const fs::file_status status = fs::status(folder, ec);
    if (!fs::exists(status)) {
        return "no such folder";
    }
    if (!fs::is_directory(status)) {
        return "not a folder";
    }
    const fs::path data = folder / GameData::cDataFolder;
    const fs::path assets = folder / GameData::cAssetFolder;
    const bool hasData = fs::is_directory(data, ec);
    const bool hasAssets = fs::is_directory(assets, ec);
    if (!hasData || !hasAssets) {
        // With only assets/ present this gives "lacks data/"; with neither, the first text names
        // both folders.
        return !hasData && !hasAssets ? std::string("holds no data/ or assets/")
                                      : std::string("lacks ") + (hasData ? "assets/" : "data/");
    }
    // A part of every kind the game reads at its start, from each half: a copy cut short lacks
    // some of them, and the game would otherwise start with empty pictures or keys for texts.
    // Only whether the files are there: the tables are read and checked next (ShippedTables).
    engine::Resources shipped({data});
    const std::string inData = std::string(GameData::cDataFolder) + "/";
    for (const std::string& table : ShippedTables::Names()) {
        if (!shipped.HasText(FoundationAssets::cTableFolder + table)) {
            return "lacks the table " + inData + FoundationAssets::cTableFolder + table;
        }
    }
    for (const char* texts : FoundationAssets::cTexts) {
        if (!shipped.HasText(texts)) {
            return "lacks the texts " + inData + texts;
        }
    }
    if (!shipped.HasText(WindowsAssets::cLicenseIndex)) {
        return "lacks the licence notices " + inData + WindowsAssets::cLicenseIndex;
    }
    // The two halves are looked up separately, so a picture lying under data/ does not count as
    // present in assets/.
    engine::Resources generated({assets});
    const std::string inAssets = std::string(GameData::cAssetFolder) + "/";
    for (const char* sprite : AppAssets::cSprites) {
        if (!generated.HasSprite(sprite)) {
            return "lacks the picture " + inAssets + sprite;
        }
    }
    for (const char* music : HudAssets::cMusicPaths) {
        if (!generated.HasAudio(music)) {
            return "lacks the sound " + inAssets + music;
        }
    }
    return std::nullopt;
}

std::optional<fs::path> GameApp::FindData(const std::string& named, const char* variable,
                                          const std::vector<fs::path>& candidates, std::string& refusal) {
    // Shared by the two explicit sources. A folder named by either one is final: if it is
    // incomplete the search ends with a refusal and does not fall back to the candidates, so a
    // mistyped path cannot quietly start the game on other data.
    const auto chosen = [&](const std::string& source, const fs::path& folder) -> std::optional<fs::path> {
        if (const auto missing = MissingData(folder)) {
            refusal =
                source + folder.string() + ": " + *missing + " (a data folder holds the game's data/ and assets/)";
            return std::nullopt;
        }
        std::error_code ec;
        const fs::path absolute = fs::absolute(folder, ec);
        // An absolute path keeps its meaning if the working directory changes later; if it cannot
        // be worked out, the folder is used as it was given.
        return ec ? folder : absolute;
    };
    if (!named.empty()) {
        return chosen("--data ", named);
    }
    // A variable set to an empty string counts as unset.
    if (variable != nullptr && *variable != '\0') {
        return chosen(std::string(GameData::cVariable) + "=", variable);
    }
    std::string looked;
    for (const fs::path& candidate : candidates) {
        const auto missing = MissingData(candidate);
        if (!missing) {
            return candidate;
        }
        // Collects every failed candidate, as in "a: no such folder; b: lacks data/", so the
        // refusal shows each place tried.
        looked += (looked.empty() ? "" : "; ") + candidate.string() + ": " + *missing;
    }
    refusal = "no game data found (" + looked + "); name its folder with --data DIR or " + GameData::cVariable;
    return std::nullopt;
}

std::string GameApp::LanguageFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // C and POSIX name no language, so the search moves on: LC_ALL=C with LANG=fr_FR.UTF-8
        // returns "fr_FR.UTF-8", the whole value with its encoding suffix.
        if (value != nullptr && *value != '\0' && std::string(value) != "C" && std::string(value) != "POSIX") {
            return value;
        }
    }
    return "en";
}

std::filesystem::path GameApp::DefaultDataDir() {
    // A relative value is passed over in favour of HOME, since it would move the saves with the
    // working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/') {
        return std::filesystem::path(xdg) / "railyard";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "railyard";
    }
    return std::filesystem::current_path() / "railyard-data";
}
