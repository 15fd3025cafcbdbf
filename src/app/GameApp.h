#pragma once

#include "engine/WallClock.h"
#include "foundation/GameText.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
class ScriptRunner;
} // namespace engine

/// Everything the game adds to the engine: its templates and its two scenes.
class GameApp {
public:
    static constexpr const char* cTitleScene = "Title";

    /// A text the browser's page shows around the game, by the page's own name for it.
    struct PageText {
        const char* mName;
        const char* mKey;
    };
    /// The page's texts: the game is played in another tab of the browser (with a button to
    /// play here instead), and another tab took the game over.
    static constexpr PageText cPageTexts[] = {
        {"openElsewhere", TextKey("web.open_elsewhere")},
        {"playHere", TextKey("web.play_here")},
        {"takenOver", TextKey("web.taken_over")},
    };
    static constexpr const char* cGameScene = "SampleScene";

    /// Registers the templates and scenes with the engine.
    static void Register(engine::Engine& engine);
    /// The folders resources are looked up in: the data folder's shipped files, then its generated
    /// art and sound (GameData).
    static std::vector<std::filesystem::path> ResourceRoots();
    /// The data folder the program reads: `named` (from --data) when given, else the folder the
    /// environment variable names (`variable`, RAILYARD_DATA's value or null), else the first
    /// complete one of `candidates` (GameData::Candidates). Nothing when the chosen folder is
    /// missing or incomplete or no candidate is complete, with `refusal` set to one line saying
    /// where it looked and what it found there.
    static std::optional<std::filesystem::path> FindData(const std::string& named, const char* variable,
                                                         const std::vector<std::filesystem::path>& candidates,
                                                         std::string& refusal);
    /// What keeps `folder` from being a data folder the game can start from ("no such folder",
    /// "lacks the table data/csv/train_data"), or nothing when it holds every part.
    static std::optional<std::string> MissingData(const std::filesystem::path& folder);
    /// The device language from the environment (LC_ALL, LC_MESSAGES, LANG), "en" when unset.
    static std::string LanguageFromEnvironment();
    /// The persistent data folder: $XDG_DATA_HOME/railyard, or ~/.local/share/railyard.
    static std::filesystem::path DefaultDataDir();
    /// Adds the game's scripted-play commands and the `state` command: each subsystem registers its
    /// own commands and state sections (ScriptRegistry); this runs the registrations.
    static void AddScriptCommands(engine::ScriptRunner& runner);
};
