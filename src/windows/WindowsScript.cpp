/*
 * Writes what the player could see and press at this moment into a JSON state, for the scene it is
 * registered with. Registration only hands over the writer function; each call then reads the
 * scene manager and the engine afresh and changes neither.
 */
#include "windows/WindowsScript.h"

#include "engine/Button.h"
#include "engine/DrawMotion.h"
#include "engine/Engine.h"
#include "foundation/ScriptRegistry.h"
#include "windows/SceneManagers.h"

using Json = ScriptRegistry::Json;

namespace {

// Reads the scene manager directly, so the scene this section is registered for must have one.
void WriteWindows(Json& state) {
    const engine::Engine& engine = engine::Engine::Current();
    const SceneManagers& scenes = *SceneManagers::Instance();
    state["sceneState"] = ToString(scenes.State());
    Json queue = Json::array();
    for (const auto& reserved : scenes.Reserved()) {
        queue.push_back(ToString(reserved.mState));
    }
    state["queue"] = std::move(queue);
    Json windows = Json::array();
    // Only direct children of the interface root count as windows; objects deeper inside a window
    // are not listed.
    for (const engine::RectTransform* window : scenes.InterfaceRoot().Transform().Children()) {
        // A window that has just closed may leave its fading picture behind: that is no window.
        const engine::DrawMotion* motion = window->Object().GetComponent<engine::DrawMotion>();
        if (window->Object().IsActiveSelf() && (motion == nullptr || !motion->IsAfterimage())) {
            windows.push_back(window->Object().Name());
        }
    }
    state["windows"] = std::move(windows);
    Json buttons = Json::array();
    // Goes through all of the engine's objects, not just the windows, so reachable buttons outside
    // any window are listed too.
    for (const engine::SceneObject* object : engine.Objects()) {
        if (engine::Button::ReachOf(*object).mReachable) {
            buttons.push_back(object->Name());
        }
    }
    state["buttons"] = std::move(buttons);
}

} // namespace

void WindowsScript::Register(ScriptRegistry& registry, const std::string& scene) {
    registry.AddStateSection(scene, "windows", WriteWindows);
}
