/*
 * Runs one row of the other-items list, from its first fill to the purchase. SetData ties the row
 * to an item once, while each frame works out again from the wallet's rail and discount levels
 * whether the row is locked, on sale or owned. A purchase therefore does not touch the other rows:
 * it raises a level, and they follow when they next read it. The buy button's dimming is renewed
 * in the same frame step, and both tap handlers check the coins again for themselves.
 */
#include "shop/shop_other_data.h"

#include "economy/Amount.h"
#include "economy/EconomyAssets.h"
#include "economy/GameManager.h"
#include "economy/UserData.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "foundation/Language.h"
#include "foundation/SaveData.h"
#include "foundation/StringFormat.h"
#include "hud/SoundManager.h"
#include "shop/ShopAssets.h"
#include "shop/ShopUi.h"

void shop_other_data::SetLayout(const Layout& layout) {
    mImage.Reset(layout.mImage);
    mPrice.Reset(layout.mPrice);
    mItemName.Reset(layout.mItemName);
    mDescription.Reset(layout.mDescription);
    mPurchased.Reset(layout.mPurchased);
    mBtnOn.Reset(layout.mBtnOn);
    if (layout.mBtnOn != nullptr) {
        // Both listeners go through a Ref, so a button that outlives the row calls nothing.
        layout.mBtnOn->AddListener([self = engine::Ref<shop_other_data>(this)] {
            if (shop_other_data* row = self.Get()) {
                row->BuyOther();
            }
        });
        layout.mBtnOn->AddRefusedListener([self = engine::Ref<shop_other_data>(this)] {
            if (shop_other_data* row = self.Get()) {
                row->RefuseOther();
            }
        });
    }
}

void shop_other_data::RefuseOther() {
    engine::Label* price = mPrice.Get();
    // Goes on when the row is on sale and the coins are the one thing lacking. With a price of
    // 500, a player holding 501 coins returns here, while one holding 500 is told that 1 is
    // missing (501 - 500).
    if (mItemData == nullptr || mRow != ShopRules::eItemRow::ONSALE || price == nullptr ||
        mTargetItemPrice < UserData::Instance()->Coin()) {
        return;
    }
    // An item is bought only with coins left over, so one coin more than its price is needed.
    ShopUi::RefusePrice(*price, Object(), SaturatingAdd(mTargetItemPrice, 1), {});
}

void shop_other_data::SetData(const ShopManager::ItemData& data) {
    engine::Resources& resources = GetEngine().GetResources();
    const bool japanese = IsJapanese();
    // The row keeps a pointer and no copy, so the item data must outlive the row.
    mItemData = &data;
    if (engine::Image* image = mImage.Get()) {
        image->SetSprite(resources.LoadSprite(EconomyAssets::cItemSpriteFolder + data.mFileName));
    }
    mTargetItemID = data.mID;
    mTargetItemPrice = data.mPrice;
    // Load builds its key from mTargetItemID, so the ID has to be set before this call.
    Load();
    if (engine::Label* text = mPrice.Get()) {
        text->mText = StringFormat::FormatCoinNotFloat(data.mPrice);
    }
    if (engine::Image* mark = mPurchased.Get()) {
        mark->SetSprite(resources.LoadSprite(japanese ? ShopAssets::cOwnedSprite : ShopAssets::cOwnedEnglishSprite));
    }
    if (engine::Label* name = mItemName.Get()) {
        ShopUi::FitText(*name, japanese ? data.mItemName : data.mItemNameEng, 42.0f);
    }
    if (engine::Label* text = mDescription.Get()) {
        if (auto effect = ShopRules::EffectText(data.mType, data.mID, data.mEffect, japanese)) {
            ShopUi::FitText(*text, *effect, 34.0f);
        }
    }
    if (engine::Button* buy = mBtnOn.Get()) {
        // Gives each item's button its own name: item 3 gets "BuyOther3".
        buy->Object().SetName(cBuyButtonPrefix + std::to_string(data.mID));
    }
}

// An item with no saved entry reads as 0, not sold.
void shop_other_data::Load() { mBuyOther = SaveData::GetInt(cSoldKey + std::to_string(mTargetItemID), 0); }

void shop_other_data::Save() {
    SaveData::SetInt(cSoldKey + std::to_string(mTargetItemID), mBuyOther);
    ShopManager::SavePurchase();
}

void shop_other_data::OnDestroyed() {
    // Written (and the file saved) at the purchase; closing the shop only puts the value back.
    if (mTargetItemID > 0) {
        SaveData::SetInt(cSoldKey + std::to_string(mTargetItemID), mBuyOther);
    }
}

void shop_other_data::ShowChild(int index, bool shown) {
    if (index < Object().Transform().ChildCount()) {
        engine::SceneObject& child = Object().Transform().GetChild(index)->Object();
        // SetActive is called on a change alone, since OnFrame comes through here three times a
        // frame.
        if (child.IsActiveSelf() != shown) {
            child.SetActive(shown);
        }
    }
}

bool shop_other_data::IsBuyable() const {
    const engine::Button* buy = mBtnOn.Get();
    // Both values come from OnFrame. Before the first frame mRow is still LOCKED, so a fresh row
    // is not buyable.
    return mRow == ShopRules::eItemRow::ONSALE && buy != nullptr && buy->IsInteractable();
}

void shop_other_data::OnFrame() {
    if (mItemData == nullptr) {
        return;
    }
    const GameManager& wallet = *GameManager::Instance();
    const auto rail = static_cast<std::int32_t>(wallet.RailState());
    mNowDiscount = static_cast<std::int32_t>(wallet.DisCount());
    mNowRail = rail == 0 ? 10 : rail;
    const ShopRules::ItemPlacement placement =
        ShopRules::PlaceItem(mItemData->mID, mItemData->mType, rail, mNowDiscount);
    mRow = placement.mRow;
    // A row without a place stays where it is in the list. One with a place asks for it every
    // frame, which costs little once it stands there.
    if (placement.mPlace) {
        ShopUi::MoveToSiblingIndex(Transform(), *placement.mPlace);
    }
    ShowChild(0, mRow == ShopRules::eItemRow::LOCKED);
    ShowChild(1, mRow == ShopRules::eItemRow::ONSALE);
    ShowChild(2, mRow == ShopRules::eItemRow::OWNED);
    // Off sale the button keeps its last state, which is why IsBuyable checks the row as well as
    // the button.
    if (mRow == ShopRules::eItemRow::ONSALE) {
        // Strictly below the coins: an item never takes the last coin.
        ShopUi::SetBuyable(mBtnOn.Get(), mTargetItemPrice < UserData::Instance()->Coin());
    }
}

void shop_other_data::BuyOther() {
    // The button's state dates from the last frame and the coins may have changed since, so the
    // price is compared again before anything is charged.
    if (mItemData == nullptr || !IsBuyable() || mTargetItemPrice >= UserData::Instance()->Coin()) {
        return; // only the button on sale and affordable reaches here
    }
    GameManager& wallet = *GameManager::Instance();
    // The raised level is what moves the ladder on: at the next frame PlaceItem reads it and
    // places the rows anew.
    if (mItemData->mType == ShopRules::cRailType) {
        wallet.AddRailState();
    } else if (mItemData->mType == ShopRules::cTicketType) {
        wallet.AddDisCount();
    }
    wallet.SubCoin(mTargetItemPrice);
    // Set before Save, which writes it. OnDestroyed writes the same member again, so a 0 left here
    // would wipe the sold mark when the shop closes.
    mBuyOther = 1;
    // The experience first, so that the save holds it (and any rank-up coins) with the purchase.
    UserData::Instance()->AddExp(mItemData->mExp);
    Save();
    ShopManager::Instance()->Receiving(mItemData->mID);
    SoundManager::Instance()->PlaySE(ShopAssets::cBuySound);
}
