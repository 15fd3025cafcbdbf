/*
 * Adds the announcement count to a scene's state line; the component is looked up at each write,
 * and 0 also stands for none found.
 */
#include "boosts/StageScript.h"

#include "boosts/BGChange.h"
#include "engine/Engine.h"
#include "foundation/ScriptRegistry.h"

using Json = ScriptRegistry::Json;

namespace {

void WriteStage(Json& state) {
    const BGChange* stage = engine::Engine::Current().FindComponent<BGChange>();
    state["bgChange"] = stage != nullptr ? stage->Count() : 0;
}

} // namespace

void StageScript::Register(ScriptRegistry& registry, const std::string& scene) {
    registry.AddStateSection(scene, "stage", WriteStage);
}
