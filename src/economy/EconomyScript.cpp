/*
 * Supplies the economy's part of a scene's state line. Register hands the writers to the registry,
 * and each fills the Json it is given from UserData, GameManager or both, changing neither. These
 * singletons are dereferenced directly, so they must exist whenever a section is written.
 */
#include "economy/EconomyScript.h"

#include "economy/BuffProfit.h"
#include "economy/GameManager.h"
#include "economy/UserData.h"
#include "foundation/ScriptRegistry.h"

#include <string>

using Json = ScriptRegistry::Json;

namespace {

// Amounts are unsigned 64-bit: written as decimal strings, which every JSON reader keeps exact.

void WriteWallet(Json& state) {
    const UserData& user = *UserData::Instance();
    const GameManager& wallet = *GameManager::Instance();
    state["coin"] = std::to_string(user.Coin());
    // Medals are a 32-bit count, which a plain JSON number holds exactly.
    state["medal"] = user.Medal();
    state["totalProfit"] = std::to_string(user.TotalProfit());
    state["autoBoxCount"] = wallet.AutoBoxCount();
    state["offlineProfit"] = std::to_string(wallet.LastOfflineProfit());
    state["background"] = wallet.BackgroundFile();
}

void WritePlayer(Json& state) {
    const UserData& user = *UserData::Instance();
    state["rank"] = user.Rank();
    state["exp"] = std::to_string(user.Exp());
    state["userName"] = user.UserName();
}

void WriteMultipliers(Json& state) {
    const GameManager& wallet = *GameManager::Instance();
    Json buffs = Json::array();
    // Buffs() leaves out destroyed buffs, so each pointer here can be read. The time is in ticks
    // left: 1800 is half of a full buff.
    for (const BuffProfit* buff : wallet.Buffs()) {
        buffs.push_back(Json{{"kind", static_cast<int>(buff->BuffKind())}, {"time", buff->BuffTime()}});
    }
    state["buffs"] = std::move(buffs);
    // Empty while the badge is hidden.
    state["badge"] = wallet.BadgeText();
    state["rail"] = static_cast<int>(wallet.RailState());
    state["discount"] = static_cast<int>(wallet.DisCount());
}

} // namespace

void EconomyScript::Register(ScriptRegistry& registry, const std::string& scene) {
    registry.AddStateSection(scene, "wallet", WriteWallet);
    registry.AddStateSection(scene, "player", WritePlayer);
    registry.AddStateSection(scene, "multipliers", WriteMultipliers);
}
