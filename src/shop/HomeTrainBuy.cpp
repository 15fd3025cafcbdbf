#include "shop/HomeTrainBuy.h"

#include "economy/GameManager.h"
#include "economy/UserData.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "foundation/GameText.h"
#include "foundation/Language.h"
#include "foundation/SaveData.h"
#include "foundation/StringFormat.h"
#include "hud/SoundManager.h"
#include "hud/Toast.h"
#include "shop/ShopAssets.h"
#include "shop/ShopManager.h"
#include "shop/ShopRules.h"
#include "shop/ShopUi.h"
#include "shop/shop_train_data.h"
#include "yard/YardAssets.h"

void HomeTrainBuy::SetLayout(engine::Image& image, engine::Label& text, engine::Image& dimmed, engine::Image& face,
                             engine::Button& click) {
    mImage.Reset(&image);
    mPrice.Reset(&text);
    mCreate.Reset(&dimmed);
    mButton.Reset(&face);
    click.AddListener([self = engine::Ref<HomeTrainBuy>(this)] {
        if (HomeTrainBuy* home = self.Get()) {
            home->HomeBuyTrain();
        }
    });
}

void HomeTrainBuy::OnActivate() {
    if (engine::Image* face = mButton.Get()) {
        face->SetSprite(GetEngine().GetResources().LoadSprite(IsJapanese() ? ShopAssets::cHomeBuySprite
                                                                           : ShopAssets::cHomeBuyEnglishSprite));
    }
}

void HomeTrainBuy::OnFrame() { Refresh(); }

void HomeTrainBuy::Refresh() {
    const TrainManager* yard = TrainManager::Instance();
    mTrain = yard->HighestTrain();
    const TrainManager::TrainData* data = yard->GetTrainData(ShopRules::LevelOnSale(mTrain));
    if (data == nullptr) {
        return; // the catalogue lacks the level: nothing to offer
    }
    if (data != mTrainData) {
        mTrainData = data;
        if (engine::Image* image = mImage.Get()) {
            image->SetSprite(GetEngine().GetResources().LoadSprite(data->Sprite(YardAssets::cStandingPose)));
        }
    }
    // Purchases in the shop raise the same count, which is a save value: read again after a write.
    if (SaveData::Revision() != mCountRevision || data != mPricedTrain) {
        mCountRevision = SaveData::Revision();
        mBuyCount = shop_train_data::LoadCount(data->mID);
    }
    mDiscount = static_cast<std::int32_t>(GameManager::Instance()->DisCount());
    const ShopManager* shop = ShopManager::Instance();
    const std::optional<float> ticket = shop != nullptr ? shop->TicketEffect() : std::nullopt;
    if (data != mPricedTrain || mBuyCount != mPricedCount || ticket != mPricedTicket) {
        mPricedTrain = data;
        mPricedCount = mBuyCount;
        mPricedTicket = ticket;
        mResult = ShopRules::TrainPrice(data->mPrice, mBuyCount, ticket);
        if (engine::Label* text = mPrice.Get()) {
            text->mText = StringFormat::FormatCoinNotFloat(ShopRules::WholeCoins(mResult));
        }
    }
    if (engine::Image* dim = mCreate.Get()) {
        dim->mColor = IsAffordable() ? engine::Color::White() : ShopUi::cDimmed;
    }
}

bool HomeTrainBuy::IsAffordable() const {
    // The price the button shows (the whole coins) is the one compared and charged, and a full
    // yard cannot take the train: the button says "can buy" only when a tap would buy.
    return ShopRules::WholeCoins(mResult) <= UserData::Instance()->Coin() && TrainManager::Instance()->FreeSlot() >= 0;
}

void HomeTrainBuy::HomeBuyTrain() {
    Refresh(); // the price of this moment, also before the button's first frame
    if (mTrainData == nullptr) {
        return;
    }
    if (ShopRules::WholeCoins(mResult) <= UserData::Instance()->Coin() && TrainManager::Instance()->FreeSlot() < 0) {
        // Affordable, but there is nowhere to put it: say so rather than do nothing.
        Toast::Show(Object(), GameText("shop.yard_full"), cToastPosition);
        return;
    }
    if (!IsAffordable()) {
        // Too dear: the price shakes and the player learns how far the coins fall short.
        if (engine::Label* price = mPrice.Get()) {
            ShopUi::RefusePrice(*price, Object(), ShopRules::WholeCoins(mResult), cToastPosition);
        }
        return;
    }
    if (TrainManager::Instance()->CreateTrain(mTrainData->mID, eTrainState::BOX_SHOP) == nullptr) {
        return; // the yard is full: nothing is charged
    }
    mBuyCount = ShopRules::NextCount(mBuyCount);
    GameManager::Instance()->SubCoin(ShopRules::WholeCoins(mResult));
    SoundManager::Instance()->PlaySE(ShopAssets::cBuySound);
    Save();
    Refresh();
}

void HomeTrainBuy::Save() {
    if (mTrainData != nullptr) {
        SaveData::SetInt(shop_train_data::CountKey(mTrainData->mID), mBuyCount);
    }
    ShopManager::SavePurchase();
}
