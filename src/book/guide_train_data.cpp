/*
 * Shows one train in the book and keeps its "new" mark in step with the save data. SetLayout
 * supplies the widgets and has to run before SetData, which fills them and then reads the mark
 * through Load. A tap runs DetailOn, which clears the saved mark and opens the detail card. The
 * mark on screen changes later, when OnFrame finds a new save revision and calls Load again.
 */
#include "book/guide_train_data.h"

#include "book/BookAssets.h"
#include "book/BookParts.h"
#include "book/BookText.h"
#include "book/guide_new.h"
#include "book/guide_train_detail.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "foundation/GameText.h"
#include "foundation/Language.h"
#include "foundation/SaveData.h"
#include "foundation/StringFormat.h"
#include "windows/SceneManagers.h"
#include "yard/YardAssets.h"

#include <algorithm>

namespace {

template <class T> void Keep(engine::Ref<T>& ref, T* target) { ref.Reset(target); }

using BookParts::SetPicture;
using BookParts::SetText;

} // namespace

void guide_train_data::SetLayout(const Layout& layout) {
    Keep(mImage, layout.mImage);
    Keep(mBadge, layout.mBadge);
    Keep(mNew, layout.mNew);
    Keep(mSitajiki, layout.mSitajiki);
    Keep(mTrainName, layout.mTrainName);
    Keep(mProfit, layout.mProfit);
    Keep(mProfitPlate, layout.mProfitPlate);
    Keep(mEarnNumber, layout.mEarnNumber);
    Keep(mEarnNumberPlate, layout.mEarnNumberPlate);
    Keep(mTrainID, layout.mTrainID);
}

void guide_train_data::OnActivate() {
    mDetail.Reset(&SceneManagers::Instance()->InterfaceRoot());
    SetPicture(mBadge, IsJapanese() ? BookAssets::cRareBadgeSprite : BookAssets::cRareBadgeEnglishSprite);
    if (auto* button = Object().GetComponent<engine::Button>()) {
        // The listener resolves its Ref at each press, so a press does nothing once Get() returns
        // null.
        button->AddListener([self = engine::Ref<guide_train_data>(*this)] {
            if (guide_train_data* entry = self.Get()) {
                entry->DetailOn();
            }
        });
    }
}

void guide_train_data::SetData(const TrainManager::TrainData& data) {
    const TrainManager& yard = *TrainManager::Instance();
    // Also serves as the sign that the entry is filled: OnFrame and DetailOn do nothing while it
    // is null.
    mTrainData = &data;
    const bool special = data.mID >= TrainManager::cSpecialID;
    // Counts come from the save and are never negative once loaded; read them as such anyway.
    const std::int32_t collected = std::max(0, yard.GetTrainTotalCount(data.mID));
    const bool rareOwned = yard.GetRareTrainCount(data.mID) > 0;
    // A special train is revealed by its count, a regular one by the level reached: with
    // HighestTrain() at 5, level 5 gets the standing pose and level 6 the unknown one.
    const char* pose = nullptr;
    if (special) {
        SetPicture(mSitajiki, BookAssets::cRareEntryUnderlaySprite);
        pose = collected > 0 ? YardAssets::cStandingPose : YardAssets::cUnknownPose;
    } else {
        pose = data.mID <= yard.HighestTrain() ? YardAssets::cStandingPose : YardAssets::cUnknownPose;
    }
    SetPicture(mImage, data.Sprite(pose));
    mTargetTrainID = data.mID;
    mTargetTrainProfit = data.mProfit;
    SetText(mProfit, StringFormat::FormatCoinNotFloat(mTargetTrainProfit));
    // The name depends on the count even for a reached level, so an entry can show the standing
    // picture and still have the unknown name.
    SetText(mTrainName,
            collected == 0 ? GameText("book.unknown_name") : (IsJapanese() ? data.mTrainName : data.mTrainNameEng));
    // The clamp to 0 above matters for this cast: -1 would become 18446744073709551615.
    SetText(mEarnNumber, StringFormat::FormatCoinNotFloat(static_cast<std::uint64_t>(collected)));
    SetText(mTrainID, BookText::EntryNumber(data.mID));
    SetText(mProfitPlate, GameText("book.income"));
    SetText(mEarnNumberPlate, GameText("book.collected"));
    if (engine::Image* b = mBadge.Get()) {
        b->Object().SetActive(rareOwned);
    }
    Load();
}

void guide_train_data::Load() {
    // Noting the revision here lets OnFrame skip the save lookup until the next write.
    mReadRevision = SaveData::Revision();
    mGuideNew = SaveData::GetInt(::guide_new::NewKey(mTargetTrainID), 0);
    if (engine::Image* mark = mNew.Get()) {
        mark->Object().SetActive(mGuideNew == 1);
    }
}

void guide_train_data::Save() { SaveData::SetInt(::guide_new::NewKey(mTargetTrainID), 0); }

void guide_train_data::OnFrame() {
    // The mark follows the save value, which only a write can change.
    if (mTrainData != nullptr && SaveData::Revision() != mReadRevision) {
        Load();
    }
}

void guide_train_data::DetailOn() {
    if (mTrainData == nullptr) {
        return;
    }
    const bool special = mTargetTrainID >= TrainManager::cSpecialID;
    // Special trains skip this test, so one not collected yet still opens its card, which then
    // shows a hint.
    if (!special && mTargetTrainID > TrainManager::Instance()->HighestTrain()) {
        return; // a level not reached yet stays closed
    }
    // Cleared before the card is created, so the mark goes even if there is no root or the
    // template cannot be instantiated.
    Save();
    engine::SceneObject* root = mDetail.Get();
    if (root == nullptr) {
        return;
    }
    if (engine::SceneObject* card = GetEngine().Instantiate(BookAssets::cDetailTemplate, root)) {
        if (auto* detail = card->GetComponent<guide_train_detail>()) {
            if (const TrainManager::TrainData* data = TrainManager::Instance()->GetTrainData(mTargetTrainID)) {
                detail->SetData(*data);
            }
        }
    }
}
