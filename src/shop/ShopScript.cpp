/*
 * Reports the shop as JSON sections of the state line, read from the live scene objects each time
 * a section is written. The section writers only look: they find the home button, the open shop
 * window or the exchange panel, and copy out what these show. A missing home button or shop window
 * is written as null, so those keys stay present, while the exchange section is left out
 * altogether in normal play.
 */
#include "shop/ShopScript.h"

#include "economy/GameManager.h"
#include "engine/Engine.h"
#include "foundation/ScriptRegistry.h"
#include "shop/HomeTrainBuy.h"
#include "shop/MedalExchange.h"
#include "shop/ScrollController.h"
#include "shop/ShopAssets.h"
#include "shop/ShopController.h"
#include "shop/ShopRules.h"
#include "shop/shop_other_data.h"
#include "shop/shop_train_data.h"
#include "windows/SceneManagers.h"

using Json = ScriptRegistry::Json;

namespace {

// Only a row on sale depends on `buyable`. Locked and owned rows keep their name whatever the flag
// says, and the on-sale case leaves the switch to be decided below it.
const char* RowName(ShopRules::eItemRow row, bool buyable) {
    switch (row) {
    case ShopRules::eItemRow::LOCKED:
        return "locked";
    case ShopRules::eItemRow::OWNED:
        return "owned";
    case ShopRules::eItemRow::ONSALE:
        break;
    }
    return buyable ? "onsale" : "disabled";
}

void WriteHomeBuy(Json& state) {
    const HomeTrainBuy* home = engine::Engine::Current().FindComponent<HomeTrainBuy>();
    if (home == nullptr || home->Level() == 0) {
        state["homeBuy"] = nullptr;
        return;
    }
    // The price goes out as text because it is a 64-bit amount, and a JSON reader that holds
    // numbers as doubles would round values above 2^53. It is cut to whole coins first, so
    // 1174.99995 is written as "1174".
    state["homeBuy"] = Json{{"level", home->Level()},
                            {"price", std::to_string(ShopRules::WholeCoins(home->Result()))},
                            {"affordable", home->IsAffordable()}};
}

Json TrainRows(const ShopList& list) {
    Json rows = Json::array();
    for (const engine::SceneObject* object : list.Rows()) {
        if (const auto* row = object->GetComponent<shop_train_data>()) {
            // The lock is tested first, so a locked row is never reported as "onsale" or
            // "disabled".
            const char* name = row->IsLocked() ? "locked" : row->IsBuyable() ? "onsale" : "disabled";
            rows.push_back(
                Json{{"id", row->TargetTrainID()}, {"price", std::to_string(row->Price())}, {"state", name}});
        }
    }
    return rows;
}

Json OtherRows(const ShopList& list) {
    Json rows = Json::array();
    for (const engine::SceneObject* object : list.Rows()) {
        if (const auto* row = object->GetComponent<shop_other_data>()) {
            rows.push_back(Json{{"id", row->TargetItemID()},
                                {"price", std::to_string(row->Price())},
                                {"state", RowName(row->Row(), row->IsBuyable())}});
        }
    }
    return rows;
}

void WriteShop(Json& state) {
    const engine::Engine& engine = engine::Engine::Current();
    // An open window carries the clone name derived from its template, so the search must use that
    // name and not the template's own.
    const engine::SceneObject* window =
        engine.FindObject(engine::TemplateLibrary::CloneName(ShopAssets::cShopTemplate));
    const ShopController* tabs = window != nullptr ? window->GetComponentInChildren<ShopController>() : nullptr;
    if (tabs == nullptr) {
        state["shop"] = nullptr;
        return;
    }
    // Only the rows of the page in view are listed. If that page has no list component, the array
    // stays empty but the page name is still written.
    const bool trains = tabs->Page() == ShopController::ePage::TRAIN;
    Json rows = Json::array();
    if (trains) {
        if (const auto* list = window->GetComponentInChildren<ScrollController>()) {
            rows = TrainRows(*list);
        }
    } else if (const auto* list = window->GetComponentInChildren<ScrollController2>()) {
        rows = OtherRows(*list);
    }
    state["shop"] = Json{{"page", trains ? "train" : "other"}, {"rows", std::move(rows)}};
}

void WriteExchange(Json& state) {
    const engine::Engine& engine = engine::Engine::Current();
    if (!engine.IsDeveloperMode()) {
        return; // a developer tool: it does not exist in normal play, nor does its key
    }
    const engine::SceneObject* panel = SceneManagers::Instance()->FindWindow(SceneManagers::cMedalExchangeWindow);
    const MedalExchange* exchange = panel != nullptr ? panel->GetComponent<MedalExchange>() : nullptr;
    // The panel is hidden and reused, so finding it does not prove that it is open; its active
    // flag does. A hidden panel still reports its selection, and "selected" is null only when no
    // panel is found.
    const bool open = exchange != nullptr && exchange->Object().IsActiveSelf();
    state["exchange"] = {{"coin", GameManager::Instance()->Coin()},
                         {"open", open},
                         {"selected", exchange != nullptr ? Json(exchange->SelectMedalValue()) : Json(nullptr)}};
}

} // namespace

void ShopScript::Register(ScriptRegistry& registry, const std::string& scene) {
    registry.AddStateSection(scene, "homeBuy", WriteHomeBuy);
    registry.AddStateSection(scene, "shop", WriteShop);
    registry.AddStateSection(scene, "exchange", WriteExchange);
}
