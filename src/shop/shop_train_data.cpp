#include "shop/shop_train_data.h"

#include "economy/GameManager.h"
#include "economy/UserData.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "foundation/GameText.h"
#include "foundation/Language.h"
#include "foundation/SaveData.h"
#include "foundation/StringFormat.h"
#include "hud/SoundManager.h"
#include "hud/Toast.h"
#include "services/AdManager.h"
#include "services/VideoButton.h"
#include "shop/ShopAssets.h"
#include "shop/ShopManager.h"
#include "shop/ShopRules.h"
#include "shop/ShopUi.h"
#include "yard/YardAssets.h"

void shop_train_data::SetLayout(const Layout& layout) {
    mImage.Reset(layout.mImage);
    mLockImage.Reset(layout.mLockImage);
    mPrice.Reset(layout.mPrice);
    mTrainName.Reset(layout.mTrainName);
    mProfit.Reset(layout.mProfit);
    mProfitPlate.Reset(layout.mProfitPlate);
    mRenew.Reset(layout.mRenew);
    mBtnOn.Reset(layout.mBtnOn);
    mFree.Reset(layout.mFree);
    mBtnFree.Reset(layout.mBtnFree);
    if (layout.mBtnOn != nullptr) {
        layout.mBtnOn->AddListener([self = engine::Ref<shop_train_data>(this)] {
            if (shop_train_data* row = self.Get()) {
                row->BuyTrain();
            }
        });
        layout.mBtnOn->AddRefusedListener([self = engine::Ref<shop_train_data>(this)] {
            if (shop_train_data* row = self.Get()) {
                row->RefuseTrain();
            }
        });
    }
    if (layout.mBtnFree != nullptr) {
        layout.mBtnFree->AddListener([self = engine::Ref<shop_train_data>(this)] {
            if (shop_train_data* row = self.Get()) {
                row->BuyTrainAd();
            }
        });
    }
}

// The 0 returned for a damaged count also repairs the store: a row that loaded it writes 0 back at
// its next Save or when it is destroyed.
std::int32_t shop_train_data::LoadCount(std::int32_t level) {
    const std::int32_t count = SaveData::GetInt(CountKey(level), 0);
    if (count < 0) {
        engine::Log::Error("damaged purchase count " + std::to_string(count) + " of train " + std::to_string(level) +
                           ": read as 0");
        return 0;
    }
    return count;
}

void shop_train_data::SetData(const TrainManager::TrainData& data) {
    engine::Resources& resources = GetEngine().GetResources();
    const bool japanese = IsJapanese();
    if (data.mID < TrainManager::cSpecialID) {
        mTrain = TrainManager::Instance()->HighestTrain();
        mJTrain = ShopRules::LevelOnSale(mTrain);
        mTrainData = &data;
        const bool locked = data.mID > mJTrain;
        const std::string sprite = data.Sprite(locked ? YardAssets::cUnknownPose : YardAssets::cStandingPose);
        if (engine::Image* image = mImage.Get()) {
            image->SetSprite(resources.LoadSprite(sprite));
        }
        if (engine::Image* lock = mLockImage.Get(); lock != nullptr && locked) {
            lock->Object().SetActive(true);
            lock->SetSprite(resources.LoadSprite(sprite));
        }
        mTargetTrainID = data.mID;
        mTargetTrainProfit = data.mProfit;
        if (engine::Label* name = mTrainName.Get()) {
            ShopUi::FitText(*name,
                            locked ? GameText("shop.locked_name") : (japanese ? data.mTrainName : data.mTrainNameEng),
                            44.0f);
        }
        if (engine::SceneObject* mark = mRenew.Get()) {
            mark->SetActive(data.mID == mJTrain);
        }
        if (engine::Label* income = mProfit.Get()) {
            income->mText = StringFormat::FormatCoinNotFloat(data.mProfit);
        }
        // The buttons are named after their level, so that a script can press them.
        if (engine::Button* buy = mBtnOn.Get()) {
            buy->Object().SetName(cBuyButtonPrefix + std::to_string(data.mID));
        }
        if (engine::Button* offer = mBtnFree.Get()) {
            offer->Object().SetName(cAdButtonPrefix + std::to_string(data.mID));
        }
        // The video offer stands on the row one below the level on sale.
        ShowChild(2, VideoOfferAvailable() && data.mID == mJTrain - 1);
    }
    if (engine::Image* movie = mFree.Get()) {
        movie->SetSprite(resources.LoadSprite(japanese ? ShopAssets::cMovieSprite : ShopAssets::cMovieEnglishSprite));
    }
    if (engine::Label* caption = mProfitPlate.Get()) {
        caption->mText = GameText("shop.income");
    }
    Load();
    UpdatePrice();
}

void shop_train_data::Load() {
    mFreeFlg = SaveData::GetInt(cFreeKey, 0);
    if (mTargetTrainID > 0) {
        mBuyCount = LoadCount(mTargetTrainID);
    }
}

void shop_train_data::Save() {
    SaveData::SetInt(cFreeKey, mFreeFlg);
    if (mTargetTrainID > 0) {
        SaveData::SetInt(CountKey(mTargetTrainID), mBuyCount);
    }
    ShopManager::SavePurchase();
}

void shop_train_data::OnDestroyed() {
    // Every change was written (and the file saved) when it happened; closing the shop only puts
    // the same values back, so the file is not written once per row.
    SaveData::SetInt(cFreeKey, mFreeFlg);
    if (mTargetTrainID > 0) {
        SaveData::SetInt(CountKey(mTargetTrainID), mBuyCount);
    }
}

void shop_train_data::UpdatePrice() {
    if (mTrainData == nullptr) {
        return;
    }
    mDiscount = static_cast<std::int32_t>(GameManager::Instance()->DisCount());
    const ShopManager* shop = ShopManager::Instance();
    const double unrounded =
        ShopRules::TrainPrice(mTrainData->mPrice, mBuyCount, shop != nullptr ? shop->TicketEffect() : std::nullopt);
    mResult = static_cast<double>(ShopRules::WholeCoins(unrounded));
    if (engine::Label* text = mPrice.Get()) {
        text->mText = StringFormat::FormatCoinNotFloat(Price());
    }
}

bool shop_train_data::IsBuyable() const {
    const engine::Button* buy = mBtnOn.Get();
    return buy != nullptr && buy->IsInteractable() && buy->Object().IsActiveInHierarchy();
}

void shop_train_data::OnFrame() {
    if (mTrainData == nullptr) {
        return;
    }
    UpdatePrice();
    const std::uint64_t coins = UserData::Instance()->Coin();
    // Children: 0 the locked plate, 1 the purchase panel; the video offer (2) keeps its own state.
    ShowChild(0, IsLocked());
    ShowChild(1, !IsLocked());
    if (!IsLocked()) {
        ShopUi::SetBuyable(mBtnOn.Get(), Price() <= coins);
    }
    if (mTargetTrainID == mJTrain - 1) {
        VideoOfferRule();
    }
}

std::optional<double> shop_train_data::MinutesAway() const {
    const GameManager* wallet = GameManager::Instance();
    const auto left = wallet != nullptr ? wallet->LastSaveTime() : std::nullopt;
    if (!left) {
        return std::nullopt; // never saved
    }
    return std::chrono::duration<double>(GetEngine().Clock().Now() - *left).count() / 60.0;
}

void shop_train_data::VideoOfferRule() {
    const std::optional<double> away = MinutesAway();
    if (!away || Object().Transform().ChildCount() < 3) {
        return;
    }
    if (mFreeFlg == 0 && *away > cOfferMinutes) {
        ShowChild(1, true);
        ShowChild(0, false);
        ShowChild(2, false);
    } else if (mFreeFlg == 1 && *away > cFreeOfferMinutes) {
        ShowChild(1, false);
        ShowChild(0, false);
        ShowChild(2, true);
        mFreeFlg = 0;
    }
}

void shop_train_data::ShowChild(int index, bool shown) {
    if (index < Object().Transform().ChildCount()) {
        engine::SceneObject& child = Object().Transform().GetChild(index)->Object();
        if (child.IsActiveSelf() != shown) {
            child.SetActive(shown);
        }
    }
}

void shop_train_data::BuyTrain() {
    if (mTrainData != nullptr && !IsLocked() && Price() <= UserData::Instance()->Coin()) {
        if (TrainManager::Instance()->CreateTrain(mTargetTrainID, eTrainState::BOX_SHOP) != nullptr) {
            mBuyCount = ShopRules::NextCount(mBuyCount);
            GameManager::Instance()->SubCoin(Price());
            SoundManager::Instance()->PlaySE(ShopAssets::cBuySound);
        } else {
            // Nothing is charged; the player learns why nothing came.
            Toast::Show(Object(), GameText("shop.yard_full"), {});
        }
    }
    Save();
    Load();
    UpdatePrice(); // the row shows the new price at once
}

void shop_train_data::RefuseTrain() {
    engine::Label* price = mPrice.Get();
    if (mTrainData == nullptr || IsLocked() || price == nullptr || Price() <= UserData::Instance()->Coin()) {
        return;
    }
    ShopUi::RefusePrice(*price, Object(), Price(), {});
}

void shop_train_data::BuyTrainAd() {
    AdManager* ads = AdManager::sInstance.Get();
    if (mTrainData == nullptr || IsLocked() || ads == nullptr) {
        return;
    }
    TrainManager* yard = TrainManager::Instance();
    // The train's slot is held from the start of the video, so that no automatic, drone or
    // bought box can take it while the video plays: a video watched to its end always gives
    // its train.
    const std::int32_t slot = yard->ReserveSlot();
    if (slot < 0) {
        Toast::Show(Object(), GameText("shop.yard_full"), {});
        return;
    }
    // The train is the video's reward: it comes when the video was watched to its end (the
    // handler runs on the main thread then), not for opening and closing it. The purchase
    // count stays: a train from a video does not raise the price.
    auto yardRef = engine::Ref<TrainManager>(yard);
    const bool shown = ads->Show(
        [row = engine::Ref<shop_train_data>(this), yardRef, slot, level = mTargetTrainID] {
            if (TrainManager* held = yardRef.Get()) {
                held->CreateTrainOnReserved(level, slot, eTrainState::BOX_SHOP);
            }
            if (shop_train_data* self = row.Get()) {
                self->mFreeFlg = 0;
                self->Save();
            } else {
                SaveData::SetInt(cFreeKey, 0);
                ShopManager::SavePurchase();
            }
        },
        [yardRef, slot] {
            // Closed before its end: no train, and the slot is free again.
            if (TrainManager* held = yardRef.Get()) {
                held->ReleaseSlot(slot);
            }
        });
    if (!shown) {
        yard->ReleaseSlot(slot);           // no video ready: nothing is held, and the player learns why
        VideoButton::SayWhy(Object(), {}); // over the row, as the full yard's line
    }
}

bool shop_train_data::VideoOfferAvailable() { return AdManager::sInstance.Get() != nullptr; }
