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

/// Sets a label's text at the largest size up to `maxSize` at which it fits the label's width
/// (an estimate: Latin letters take about 0.56 of the size, other characters a whole size).
inline void FitText(engine::Label& label, const std::string& text, float maxSize) {
    float width = 0.0f;
    for (unsigned char c : text) {
        if (c < 0x80) {
            width += 0.56f;
        } else if ((c & 0xc0) != 0x80) {
            width += 1.0f; // the first byte of a multi-byte character
        }
    }
    label.mText = text;
    const float room = label.Transform().Size().x;
    label.mFontSize = width > 0.0f && width * maxSize > room ? room / width : maxSize;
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
