#pragma once

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Math.h"
#include "engine/SceneObject.h"

#include <vector>

/// Small view helpers shared by the shop's rows and the home button.
namespace ShopUi {

/// The tint of a buy button the player cannot afford: the interface grey at half alpha.
inline constexpr engine::Color cDimmed{0.5f, 0.5f, 0.5f, 0.5f};

/// A buy button's face: opaque white and taking taps, or dimmed and not.
inline void SetBuyable(engine::Button* button, bool buyable) {
    if (button == nullptr) {
        return;
    }
    if (auto* face = button->Object().GetComponent<engine::Image>()) {
        face->mColor = buyable ? engine::Color::White() : cDimmed;
    }
    if (button->IsInteractable() != buyable) {
        button->SetInteractable(buyable);
    }
}

/// Sets a label's text, drawn at the largest size up to `maxSize` at which it fits the label's
/// box as the platform measures it.
inline void FitText(engine::Label& label, const std::string& text, float maxSize) {
    label.mText = text;
    label.mFontSize = maxSize;
    label.mShrinkToFit = true;
}

/// Moves `item` to position `index` among its siblings, keeping the others in their order.
inline void MoveToSiblingIndex(engine::RectTransform& item, int index) {
    engine::RectTransform* parent = item.Parent();
    if (parent == nullptr || item.SiblingIndex() == index) {
        return;
    }
    std::vector<engine::RectTransform*> order;
    for (engine::RectTransform* child : parent->Children()) {
        if (child != &item) {
            order.push_back(child);
        }
    }
    const int place = index < 0 ? 0 : (index > static_cast<int>(order.size()) ? static_cast<int>(order.size()) : index);
    order.insert(order.begin() + place, &item);
    for (engine::RectTransform* child : order) {
        child->SetAsLastSibling();
    }
}

} // namespace ShopUi
