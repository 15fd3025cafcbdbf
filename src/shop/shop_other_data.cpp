#include "shop/shop_other_data.h"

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
#include "shop/ShopUi.h"

void shop_other_data::SetLayout(const Layout& layout) {
    mImage.Reset(layout.mImage);
    price.Reset(layout.price);
    itemname.Reset(layout.itemname);
    description.Reset(layout.description);
    purchased.Reset(layout.purchased);
    btn_on.Reset(layout.btn_on);
    if (layout.btn_on != nullptr) {
        layout.btn_on->AddListener([self = engine::Ref<shop_other_data>(this)] {
            if (shop_other_data* row = self.Get()) {
                row->BuyOther();
            }
        });
    }
}

void shop_other_data::SetData(const ShopManager::ItemData& data) {
    engine::Resources& resources = GetEngine().GetResources();
    const bool japanese = IsJapanese();
    mItemData = &data;
    if (engine::Image* image = mImage.Get()) {
        image->SetSprite(resources.LoadSprite(ShopManager::cSpriteFolder + data.FileName));
    }
    mTargetItemID = data.ID;
    TargetItemPrice = data.Price;
    Load();
    if (engine::Label* text = price.Get()) {
        text->mText = StringFormat::FormatCoinNotFloat(data.Price);
    }
    if (engine::Image* mark = purchased.Get()) {
        mark->SetSprite(resources.LoadSprite(japanese ? cOwnedSprite : cOwnedSpriteEng));
    }
    if (engine::Label* name = itemname.Get()) {
        ShopUi::FitText(*name, japanese ? data.ItemName : data.ItemNameEng, 42.0f);
    }
    if (engine::Label* text = description.Get()) {
        if (auto effect = ShopRules::EffectText(data.Type, data.ID, data.Effect, japanese)) {
            ShopUi::FitText(*text, *effect, 34.0f);
        }
    }
    if (engine::Button* buy = btn_on.Get()) {
        buy->Object().SetName(cBuyButtonPrefix + std::to_string(data.ID));
    }
}

void shop_other_data::Load() { buyother = SaveData::GetInt(cSoldKey + std::to_string(mTargetItemID), 0); }

void shop_other_data::Save() {
    SaveData::SetInt(cSoldKey + std::to_string(mTargetItemID), buyother);
    ShopManager::SavePurchase();
}

void shop_other_data::OnDestroyed() {
    // Written (and the file saved) at the purchase; closing the shop only puts the value back.
    if (mTargetItemID > 0) {
        SaveData::SetInt(cSoldKey + std::to_string(mTargetItemID), buyother);
    }
}

void shop_other_data::ShowChild(int index, bool shown) {
    if (index < Object().Transform().ChildCount()) {
        engine::SceneObject& child = Object().Transform().GetChild(index)->Object();
        if (child.IsActiveSelf() != shown) {
            child.SetActive(shown);
        }
    }
}

bool shop_other_data::IsBuyable() const {
    const engine::Button* buy = btn_on.Get();
    return mRow == ShopRules::eItemRow::ONSALE && buy != nullptr && buy->IsInteractable();
}

void shop_other_data::OnFrame() {
    if (mItemData == nullptr) {
        return;
    }
    const GameManager& wallet = *GameManager::Instance();
    const auto rail = static_cast<std::int32_t>(wallet.RailState());
    nowdiscount = static_cast<std::int32_t>(wallet.DisCount());
    nowrail = rail == 0 ? 10 : rail;
    const ShopRules::ItemPlacement placement = ShopRules::PlaceItem(mItemData->ID, mItemData->Type, rail, nowdiscount);
    mRow = placement.mRow;
    if (placement.mPlace) {
        ShopUi::MoveToSiblingIndex(Transform(), *placement.mPlace);
    }
    ShowChild(0, mRow == ShopRules::eItemRow::LOCKED);
    ShowChild(1, mRow == ShopRules::eItemRow::ONSALE);
    ShowChild(2, mRow == ShopRules::eItemRow::OWNED);
    if (mRow == ShopRules::eItemRow::ONSALE) {
        // Strictly below the coins: an item never takes the last coin.
        ShopUi::SetBuyable(btn_on.Get(), TargetItemPrice < UserData::Instance()->Coin());
    }
}

void shop_other_data::BuyOther() {
    if (mItemData == nullptr || !IsBuyable() || TargetItemPrice >= UserData::Instance()->Coin()) {
        return; // only the button on sale and affordable reaches here
    }
    GameManager& wallet = *GameManager::Instance();
    if (mItemData->Type == ShopRules::cRailType) {
        wallet.AddRailState();
    } else if (mItemData->Type == ShopRules::cTicketType) {
        wallet.AddDisCount();
    }
    wallet.SubCoin(TargetItemPrice);
    buyother = 1;
    // The experience first, so that the save holds it (and any rank-up coins) with the purchase.
    UserData::Instance()->AddExp(mItemData->Exp);
    Save();
    ShopManager::Instance()->Receiving(mItemData->ID);
    SoundManager::Instance()->PlaySE("train_se10");
}
