#pragma once

#include "engine/WallClock.h"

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
    static constexpr const char* cGameScene = "SampleScene";

    /// Registers the templates and scenes with the engine.
    static void Register(engine::Engine& engine);
    /// The folders resources are looked up in: the shipped data, then the generated art and sound.
    static std::vector<std::filesystem::path> ResourceRoots();
    /// The device language from the environment (LC_ALL, LC_MESSAGES, LANG), "en" when unset.
    static std::string LanguageFromEnvironment();
    /// The persistent data folder: $XDG_DATA_HOME/railyard, or ~/.local/share/railyard.
    static std::filesystem::path DefaultDataDir();
    /// Adds the game's scripted-play commands and the `state` command: each subsystem registers its
    /// own commands and state sections (ScriptRegistry); this runs the registrations.
    static void AddScriptCommands(engine::ScriptRunner& runner);
};
