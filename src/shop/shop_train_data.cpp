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
#include "shop/ShopManager.h"
#include "shop/ShopRules.h"
#include "shop/ShopUi.h"

void shop_train_data::SetLayout(const Layout& layout) {
    mImage.Reset(layout.mImage);
    rockImage.Reset(layout.rockImage);
    price.Reset(layout.price);
    trainname.Reset(layout.trainname);
    profit.Reset(layout.profit);
    profitplate.Reset(layout.profitplate);
    renew.Reset(layout.renew);
    btn_on.Reset(layout.btn_on);
    free.Reset(layout.free);
    btn_free.Reset(layout.btn_free);
    if (layout.btn_on != nullptr) {
        layout.btn_on->AddListener([self = engine::Ref<shop_train_data>(this)] {
            if (shop_train_data* row = self.Get()) {
                row->BuyTrain();
            }
        });
    }
    if (layout.btn_free != nullptr) {
        layout.btn_free->AddListener([self = engine::Ref<shop_train_data>(this)] {
            if (shop_train_data* row = self.Get()) {
                row->BuyTrainAd();
            }
        });
    }
}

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
    if (data.ID < TrainManager::cSpecialID) {
        train = TrainManager::Instance()->HighestTrain();
        j_train = ShopRules::LevelOnSale(train);
        mTrainData = &data;
        const bool locked = data.ID > j_train;
        const std::string sprite = "sprites/train/" + data.FileName + (locked ? "3" : "1");
        if (engine::Image* image = mImage.Get()) {
            image->SetSprite(resources.LoadSprite(sprite));
        }
        if (engine::Image* lock = rockImage.Get(); lock != nullptr && locked) {
            lock->Object().SetActive(true);
            lock->SetSprite(resources.LoadSprite(sprite));
        }
        mTargetTrainID = data.ID;
        TargetTrainProfit = data.Profit;
        if (engine::Label* name = trainname.Get()) {
            ShopUi::FitText(
                *name, locked ? GameText("shop.locked_name") : (japanese ? data.TrainName : data.TrainNameEng), 44.0f);
        }
        if (engine::SceneObject* mark = renew.Get()) {
            mark->SetActive(data.ID == j_train);
        }
        if (engine::Label* income = profit.Get()) {
            income->mText = StringFormat::FormatCoinNotFloat(data.Profit);
        }
        // The buttons are named after their level, so that a script can press them.
        if (engine::Button* buy = btn_on.Get()) {
            buy->Object().SetName(cBuyButtonPrefix + std::to_string(data.ID));
        }
        if (engine::Button* offer = btn_free.Get()) {
            offer->Object().SetName(cAdButtonPrefix + std::to_string(data.ID));
        }
        // The video offer stands on the row one below the level on sale.
        ShowChild(2, VideoOfferAvailable() && data.ID == j_train - 1);
    }
    if (engine::Image* movie = free.Get()) {
        movie->SetSprite(resources.LoadSprite(japanese ? cMovieSprite : cMovieSpriteEng));
    }
    if (engine::Label* caption = profitplate.Get()) {
        caption->mText = GameText("shop.income");
    }
    Load();
    UpdatePrice();
}

void shop_train_data::Load() {
    freeflg = SaveData::GetInt(cFreeKey, 0);
    if (mTargetTrainID > 0) {
        buycount = LoadCount(mTargetTrainID);
    }
}

void shop_train_data::Save() {
    SaveData::SetInt(cFreeKey, freeflg);
    if (mTargetTrainID > 0) {
        SaveData::SetInt(CountKey(mTargetTrainID), buycount);
    }
    ShopManager::SavePurchase();
}

void shop_train_data::OnDestroyed() {
    // Every change was written (and the file saved) when it happened; closing the shop only puts
    // the same values back, so the file is not written once per row.
    SaveData::SetInt(cFreeKey, freeflg);
    if (mTargetTrainID > 0) {
        SaveData::SetInt(CountKey(mTargetTrainID), buycount);
    }
}

void shop_train_data::UpdatePrice() {
    if (mTrainData == nullptr) {
        return;
    }
    discount = static_cast<std::int32_t>(GameManager::Instance()->DisCount());
    const ShopManager* shop = ShopManager::Instance();
    const double unrounded =
        ShopRules::TrainPrice(mTrainData->Price, buycount, shop != nullptr ? shop->TicketEffect() : std::nullopt);
    result = static_cast<double>(ShopRules::WholeCoins(unrounded));
    if (engine::Label* text = price.Get()) {
        text->mText = StringFormat::FormatCoinNotFloat(Price());
    }
}

bool shop_train_data::IsBuyable() const {
    const engine::Button* buy = btn_on.Get();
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
        ShopUi::SetBuyable(btn_on.Get(), Price() <= coins);
    }
    if (mTargetTrainID == j_train - 1) {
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
    if (freeflg == 0 && *away > cOfferMinutes) {
        ShowChild(1, true);
        ShowChild(0, false);
        ShowChild(2, false);
    } else if (freeflg == 1 && *away > cFreeOfferMinutes) {
        ShowChild(1, false);
        ShowChild(0, false);
        ShowChild(2, true);
        freeflg = 0;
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
            buycount = ShopRules::NextCount(buycount);
            GameManager::Instance()->SubCoin(Price());
            SoundManager::Instance()->PlaySE("train_se10");
        } else {
            // Nothing is charged; the player learns why nothing came.
            Toast::Show(Object(), GameText("shop.yard_full"), {});
        }
    }
    Save();
    Load();
    UpdatePrice(); // the row shows the new price at once
}

void shop_train_data::BuyTrainAd() {
    AdManager* ads = AdManager::instance.Get();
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
                self->freeflg = 0;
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
        yard->ReleaseSlot(slot); // no video ready: nothing happens
    }
}

bool shop_train_data::VideoOfferAvailable() { return AdManager::instance.Get() != nullptr; }
