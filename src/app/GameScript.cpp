#include "app/GameApp.h"

#include "boosts/BonusScript.h"
#include "boosts/BoostsScript.h"
#include "boosts/StageScript.h"

#include "book/BookScript.h"
#include "economy/EconomyScript.h"
#include "engine/ScriptRunner.h"
#include "foundation/ScriptRegistry.h"
#include "hud/HudScript.h"
#include "services/ServicesScript.h"
#include "services/ShareScript.h"
#include "shop/ShopScript.h"
#include "tutorial/TutorialScript.h"
#include "windows/DebugScript.h"
#include "windows/OfflineProfitScript.h"
#include "windows/ProfileScript.h"
#include "windows/TitleScript.h"
#include "windows/WindowsScript.h"
#include "yard/YardScript.h"

#include <memory>

void GameApp::AddScriptCommands(engine::ScriptRunner& runner) {
    // The registry lives as long as the runner's commands that use it.
    auto registry = std::make_shared<ScriptRegistry>(runner);
    EconomyScript::Register(*registry, cGameScene);
    YardScript::Register(*registry, cGameScene);
    WindowsScript::Register(*registry, cGameScene);
    HudScript::Register(*registry, cGameScene);
    ShopScript::Register(*registry, cGameScene);
    ServicesScript::Register(*registry, cGameScene);
    OfflineProfitScript::Register(*registry, cGameScene);
    StageScript::Register(*registry, cGameScene);
    BonusScript::Register(*registry, cGameScene);
    BoostsScript::Register(*registry, cGameScene);
    BookScript::Register(*registry, cGameScene);
    ShareScript::Register(*registry, cGameScene);
    TitleScript::Register(*registry, cTitleScene);
    ProfileScript::Register(*registry, cGameScene);
    DebugScript::Register(*registry, cGameScene);
    TutorialScript::Register(*registry, cGameScene);
    // The state line reads in this order of sections, whoever registered first.
    registry->SetSectionOrder({"wallet", "yard",    "player",  "windows", "hud",      "multipliers", "hint",
                               "ads",    "offline", "homeBuy", "shop",    "stage",    "bonus",       "speedup",
                               "book",   "share",   "profile", "debug",   "exchange", "tutorial",    "guide"});

    runner.AddCommand("state", [registry](const std::vector<std::string>& args) -> std::optional<std::string> {
        if (!args.empty()) {
            return "usage: state";
        }
        registry->Runner().Out() << registry->State().dump() << '\n';
        return std::nullopt;
    });
}
