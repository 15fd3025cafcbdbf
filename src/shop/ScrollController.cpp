#include "shop/ScrollController.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "shop/ShopManager.h"
#include "shop/ShopRules.h"
#include "shop/shop_other_data.h"
#include "shop/shop_train_data.h"
#include "yard/TrainManager.h"

void ShopList::SetContent(engine::SceneObject& content, float rowHeight) {
    mContent.Reset(&content);
    mRowHeight = rowHeight;
}

std::vector<engine::SceneObject*> ShopList::Rows() const {
    std::vector<engine::SceneObject*> rows;
    if (engine::SceneObject* content = mContent.Get()) {
        for (engine::RectTransform* child : content->Transform().Children()) {
            if (!child->Object().IsDestroyed()) {
                rows.push_back(&child->Object());
            }
        }
    }
    return rows;
}

void ShopList::Arrange() {
    engine::SceneObject* content = mContent.Get();
    if (content == nullptr) {
        return;
    }
    const std::vector<engine::SceneObject*> rows = Rows();
    const float height = rows.empty() ? 0.0f : rows.size() * (mRowHeight + cRowSpacing) - cRowSpacing;
    engine::RectTransform& box = content->Transform();
    box.SetSize({box.Size().x, height});
    if (!mScrolled) {
        // Until the player scrolls, the list starts at the top of its viewport.
        if (const engine::RectTransform* viewport = box.Parent()) {
            box.SetAnchoredPosition(engine::Vec2{0.0f, viewport->Size().y * 0.5f - height * 0.5f});
        }
    }
    // Rows stand from the content's top edge down, in their order among the content's children.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const float y = height * 0.5f - mRowHeight * 0.5f - static_cast<float>(i) * (mRowHeight + cRowSpacing);
        rows[i]->Transform().SetAnchoredPosition(engine::Vec2{0.0f, y});
    }
}

void ShopList::OnFrame() { Arrange(); }

void ScrollController::OnActivate() {
    engine::SceneObject* content = mContent.Get();
    const TrainManager* yard = TrainManager::Instance();
    if (content == nullptr || yard == nullptr) {
        return;
    }
    for (std::int32_t id = 1; const TrainManager::TrainData* data = yard->GetTrainData(id); ++id) {
        engine::SceneObject* row = GetEngine().Instantiate(shop_train_data::cTemplate, content);
        if (row == nullptr) {
            return;
        }
        row->GetComponent<shop_train_data>()->SetData(*data);
    }
    Arrange();
}

void ScrollController2::OnActivate() {
    engine::SceneObject* content = mContent.Get();
    const ShopManager* shop = ShopManager::Instance();
    if (content == nullptr || shop == nullptr) {
        return;
    }
    for (std::int32_t id = ShopRules::cFirstItem; id <= ShopRules::cLastItem; ++id) {
        const ShopManager::ItemData* item = shop->FindItemData(id);
        if (item == nullptr) {
            engine::Log::Error(std::string(ShopManager::cCatalogue) + ": no item " + std::to_string(id) +
                               " for the shop's list");
            break;
        }
        engine::SceneObject* row = GetEngine().Instantiate(shop_other_data::cTemplate, content);
        if (row == nullptr) {
            return;
        }
        row->GetComponent<shop_other_data>()->SetData(*item);
    }
    Arrange();
}
