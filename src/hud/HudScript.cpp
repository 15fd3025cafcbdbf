/*
 * Adds the "hud" section to a scene's state, copying the texts straight from the labels of the
 * coin, medal and level displays.
 */
#include "hud/HudScript.h"

#include "engine/Label.h"
#include "foundation/ScriptRegistry.h"
#include "hud/UI_CoinInfo.h"
#include "hud/UI_DiaInfo.h"
#include "hud/UI_LevelInfo.h"

using Json = ScriptRegistry::Json;

namespace {

// An unset label gives an empty string, so its member still appears in the section.
std::string Text(const engine::Label* label) { return label != nullptr ? label->mText : std::string(); }

void WriteHud(Json& state) {
    const UI_CoinInfo* coinInfo = UI_CoinInfo::Instance();
    const UI_LevelInfo* levelInfo = UI_LevelInfo::Instance();
    state["hud"] = Json{{"coin", Text(coinInfo->CoinLabel())},
                        {"average", Text(coinInfo->AverageLabel())},
                        {"medal", Text(UI_DiaInfo::Instance()->Label())},
                        {"rank", Text(levelInfo->RankLabel())},
                        {"exp", Text(levelInfo->ExpLabel())}};
}

} // namespace

void HudScript::Register(ScriptRegistry& registry, const std::string& scene) {
    // Pass a scene that holds all three displays: WriteHud uses their instances directly.
    registry.AddStateSection(scene, "hud", WriteHud);
}
