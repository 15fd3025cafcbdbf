#pragma once

#include "economy/UserData.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Math.h"
#include "engine/SceneObject.h"
#include "foundation/GameText.h"
#include "foundation/StringFormat.h"
#include "hud/Shake.h"
#include "hud/SoundManager.h"
#include "hud/Toast.h"
#include "yard/YardAssets.h"

#include <cstdint>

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

/// A tap on a price the coins do not cover: the price shakes, the refusal sounds, and a toast
/// under `toastParent` at `toastAt` (reference units, in its frame) says how many coins are missing.
inline void RefusePrice(engine::Label& price, engine::SceneObject& toastParent, std::uint64_t cost,
                        engine::Vec2 toastAt) {
    const std::uint64_t coins = UserData::Instance()->Coin();
    const std::uint64_t missing = cost > coins ? cost - coins : 0;
    Shake::Play(price.Object());
    SoundManager::Instance()->PlaySE(YardAssets::cRefusedSound);
    Toast::Show(toastParent, GameText("shop.coins_short", {StringFormat::FormatCoinNotFloat(missing)}), toastAt);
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
