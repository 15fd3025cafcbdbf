/*
 * Fills the shop's two scroll lists when they become active. Each controller walks its catalogue
 * by id, instantiates a row template under the scroll view's content object and hands the row its
 * data, then has the view lay out the result once. ShopList supplies what both share: finding the
 * content object, listing the rows and refreshing the view.
 */
#include "shop/ScrollController.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ScrollView.h"
#include "shop/ShopAssets.h"
#include "shop/ShopManager.h"
#include "shop/ShopRules.h"
#include "shop/shop_other_data.h"
#include "shop/shop_train_data.h"
#include "yard/TrainManager.h"

engine::SceneObject* ShopList::Content() const {
    const auto* view = Object().GetComponent<engine::ScrollView>();
    return view != nullptr ? view->Content() : nullptr;
}

std::vector<engine::SceneObject*> ShopList::Rows() const {
    std::vector<engine::SceneObject*> rows;
    if (engine::SceneObject* content = Content()) {
        for (engine::RectTransform* child : content->Transform().Children()) {
            // A destroyed row can still be among the children, so it is left out here.
            if (!child->Object().IsDestroyed()) {
                rows.push_back(&child->Object());
            }
        }
    }
    return rows;
}

void ShopList::Refresh() {
    if (auto* view = Object().GetComponent<engine::ScrollView>()) {
        view->Refresh();
    }
}

void ScrollController::OnActivate() {
    engine::SceneObject* content = Content();
    const TrainManager* yard = TrainManager::Instance();
    if (content == nullptr || yard == nullptr) {
        return;
    }
    // The first null ends the list: with levels 1, 2 and 4 in the catalogue, only two rows are
    // made.
    for (std::int32_t id = 1; const TrainManager::TrainData* data = yard->GetTrainData(id); ++id) {
        engine::SceneObject* row = GetEngine().Instantiate(ShopAssets::cTrainRowTemplate, content);
        if (row == nullptr) {
            return;
        }
        row->GetComponent<shop_train_data>()->SetData(*data);
    }
    Refresh();
}

void ScrollController2::OnActivate() {
    engine::SceneObject* content = Content();
    const ShopManager* shop = ShopManager::Instance();
    if (content == nullptr || shop == nullptr) {
        return;
    }
    for (std::int32_t id = ShopRules::cFirstItem; id <= ShopRules::cLastItem; ++id) {
        const ShopManager::ItemData* item = shop->FindItemData(id);
        if (item == nullptr) {
            engine::Log::Error(std::string(ShopManager::cCatalogue) + ": no item " + std::to_string(id) +
                               " for the shop's list");
            // Leaves only the loop, so the rows already made are still laid out: without item 7
            // the list shows 1 to 6.
            break;
        }
        engine::SceneObject* row = GetEngine().Instantiate(ShopAssets::cItemRowTemplate, content);
        if (row == nullptr) {
            return;
        }
        row->GetComponent<shop_other_data>()->SetData(*item);
    }
    Refresh();
}
