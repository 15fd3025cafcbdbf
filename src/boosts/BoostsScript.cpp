/*
 * Adds the double-speed section to the state output, with time and button text from the speed-up
 * manager and the boost flag from the train manager.
 */
#include "boosts/BoostsScript.h"

#include "boosts/SpeedUpManager.h"
#include "foundation/ScriptRegistry.h"
#include "yard/TrainManager.h"

using Json = ScriptRegistry::Json;

namespace {

void WriteSpeedUp(Json& state) {
    const SpeedUpManager* speedUp = SpeedUpManager::Instance();
    const TrainManager* yard = TrainManager::Instance();
    if (speedUp == nullptr || yard == nullptr) {
        // Null when either manager is missing, which a reader can tell from a boost that is off.
        state["speedup"] = nullptr;
        return;
    }
    state["speedup"] = Json{{"remainder", SpeedUpManager::ShownSeconds(speedUp->mRemainder)},
                            {"boost", yard->IsBoost()},
                            {"button", speedUp->ButtonText()}};
}

} // namespace

void BoostsScript::Register(ScriptRegistry& registry, const std::string& scene) {
    registry.AddStateSection(scene, "speedup", WriteSpeedUp);
}
