#pragma once

#include "engine/ScriptRunner.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

/// The game's face to scripted play, put together by the subsystems: each one registers its own
/// commands and its own sections of the `state` line from its own folder, and the program only
/// runs the registrations (GameApp::AddScriptCommands).
///
/// A state section adds keys to the one JSON object `state` prints. Sections of a scene run only
/// while that scene is loaded; they run in the order the program gives (SetSectionOrder), and
/// sections it does not name follow in the order they were registered.
class ScriptRegistry {
public:
    using Json = nlohmann::ordered_json;
    using StateSection = std::function<void(Json& state)>;

    explicit ScriptRegistry(engine::ScriptRunner& runner) : mRunner(runner) {}

    engine::ScriptRunner& Runner() const { return mRunner; }
    /// A command of the script language (see engine::ScriptRunner::AddCommand).
    void AddCommand(const std::string& name, engine::ScriptRunner::Handler handler);
    /// A section of the state line, written only while the scene named `scene` is loaded.
    void AddStateSection(const std::string& scene, const std::string& name, StateSection section);
    /// The order of the sections by name, so that the line reads the same whoever registers first.
    void SetSectionOrder(std::vector<std::string> names) { mOrder = std::move(names); }

    /// The whole state: the frame counter and the scene, then every section of the scene.
    Json State() const;

private:
    struct Section {
        std::string mScene;
        std::string mName;
        StateSection mWrite;
    };

    engine::ScriptRunner& mRunner;
    std::vector<Section> mSections; ///< in registration order
    std::vector<std::string> mOrder;
};
