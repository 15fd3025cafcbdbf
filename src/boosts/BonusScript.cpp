/*
 * Puts the drone bonus within reach of scripts: a section for the scene's state output and a
 * command that taps the drone. Both look the manager up afresh on every call, so they follow the
 * loaded scene, and both treat a missing manager or drone as an ordinary case.
 */
#include "boosts/BonusScript.h"

#include "boosts/BonusManager.h"
#include "boosts/BonusUFO.h"
#include "engine/Engine.h"
#include "foundation/ScriptRegistry.h"

#include <cmath>
#include <optional>

using Json = ScriptRegistry::Json;

namespace {

/// The manager of the loaded scene, found without the missing-manager error a scene without one
/// (the title) would log.
BonusManager* Manager() { return engine::Engine::Current().FindComponent<BonusManager>(); }

/// Screen coordinates to the hundredth, so the output reads well and compares exactly.
double Rounded(float value) { return std::round(static_cast<double>(value) * 100.0) / 100.0; }

void WriteBonus(Json& state) {
    const BonusManager* manager = Manager();
    const BonusUFO* drone = manager != nullptr ? manager->UFO() : nullptr;
    if (drone != nullptr) {
        const engine::Vec3 at = drone->Transform().WorldPosition();
        state["drone"] = Json{{"x", Rounded(at.x)}, {"y", Rounded(at.y)}, {"state", ToString(drone->State())}};
    } else {
        // Both keys are written whatever is found, so a reader meets null or 0, not a missing key.
        state["drone"] = nullptr;
    }
    state["bonusCount"] = manager != nullptr ? manager->BonusCount() : 0;
}

} // namespace

void BonusScript::Register(ScriptRegistry& registry, const std::string& scene) {
    engine::ScriptRunner& runner = registry.Runner();
    registry.AddStateSection(scene, "bonus", WriteBonus);

    // A returned text is the reason for refusing. An empty result means that the tap was sent, not
    // that it had an effect: an inactive drone ignores it.
    registry.AddCommand("tap-drone", [&runner](const std::vector<std::string>& args) -> std::optional<std::string> {
        if (!args.empty()) {
            return "usage: tap-drone";
        }
        const BonusManager* manager = Manager();
        if (manager == nullptr) {
            return "not in the game scene";
        }
        const BonusUFO* drone = manager->UFO();
        if (drone == nullptr) {
            return "no drone in the yard";
        }
        // The drone moves every frame, so the position is read at the moment of the tap.
        runner.Tap(drone->Transform().WorldPosition().xy());
        return std::nullopt;
    });
}
