/*
 * Adds a writer to a scene's state line that reads the amount straight from the offline income
 * window.
 */
#include "windows/OfflineProfitScript.h"

#include "engine/Engine.h"
#include "foundation/ScriptRegistry.h"
#include "windows/Scene_OfflineProfit.h"

using Json = ScriptRegistry::Json;

namespace {

void WriteOffline(Json& state) {
    // The window is looked up by name on each call and nothing is kept between calls, so a closed
    // window gives null.
    const engine::SceneObject* window = engine::Engine::Current().FindObject("Scene_OfflineProfit(Clone)");
    const Scene_OfflineProfit* offline = window != nullptr ? window->GetComponent<Scene_OfflineProfit>() : nullptr;
    // Amounts are unsigned 64-bit: a decimal string keeps them exact.
    state["offline"] = offline != nullptr ? Json(std::to_string(offline->mOfflineProfit)) : Json(nullptr);
}

} // namespace

void OfflineProfitScript::Register(ScriptRegistry& registry, const std::string& scene) {
    registry.AddStateSection(scene, "offline", WriteOffline);
}
