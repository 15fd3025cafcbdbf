#include "app/GameApp.h"

#include "economy/EconomyScript.h"
#include "engine/ScriptRunner.h"
#include "foundation/ScriptRegistry.h"
#include "hud/HudScript.h"
#include "services/ServicesScript.h"
#include "shop/ShopScript.h"
#include "windows/OfflineProfitScript.h"
#include "windows/ProfileScript.h"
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
    ProfileScript::Register(*registry, cGameScene);
    // The state line reads in this order of sections, whoever registered first.
    registry->SetSectionOrder({"wallet", "yard", "player", "windows", "hud", "multipliers", "hint", "ads", "offline",
                               "homeBuy", "shop", "profile"});

    runner.AddCommand("state", [registry](const std::vector<std::string>& args) -> std::optional<std::string> {
        if (!args.empty()) {
            return "usage: state";
        }
        registry->Runner().Out() << registry->State().dump() << '\n';
        return std::nullopt;
    });
}
