#include "book/guide_train_data.h"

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

#include <algorithm>

namespace {

template <class T> void Keep(engine::Ref<T>& ref, T* target) { ref.Reset(target); }

using BookParts::SetPicture;
using BookParts::SetText;

} // namespace

void guide_train_data::SetLayout(const Layout& layout) {
    Keep(mImage, layout.mImage);
    Keep(badge, layout.badge);
    Keep(New, layout.New);
    Keep(sitajiki, layout.sitajiki);
    Keep(trainname, layout.trainname);
    Keep(profit, layout.profit);
    Keep(profitplate, layout.profitplate);
    Keep(earnnumber, layout.earnnumber);
    Keep(earnnumberplate, layout.earnnumberplate);
    Keep(trainid, layout.trainid);
}

void guide_train_data::OnActivate() {
    Detail.Reset(&SceneManagers::Instance()->InterfaceRoot());
    SetPicture(badge, IsJapanese() ? "sprites/guide/zukan_rareget_icon" : "sprites/guide/zukan_rareget_icon_eng");
    if (auto* button = Object().GetComponent<engine::Button>()) {
        button->AddListener([self = engine::Ref<guide_train_data>(*this)] {
            if (guide_train_data* entry = self.Get()) {
                entry->DetailOn();
            }
        });
    }
}

void guide_train_data::SetData(const TrainManager::TrainData& data) {
    const TrainManager& yard = *TrainManager::Instance();
    mTrainData = &data;
    const bool special = data.ID >= TrainManager::cSpecialID;
    // Counts come from the save and are never negative once loaded; read them as such anyway.
    const std::int32_t collected = std::max(0, yard.GetTrainTotalCount(data.ID));
    const bool rareOwned = yard.GetRareTrainCount(data.ID) > 0;
    std::string suffix;
    if (special) {
        SetPicture(sitajiki, "sprites/guide/zukan_sitajiki_rare");
        suffix = collected > 0 ? "1" : "3";
    } else {
        suffix = data.ID <= yard.HighestTrain() ? "1" : "3";
    }
    SetPicture(mImage, "sprites/train/" + data.FileName + suffix);
    TargetTrainID = data.ID;
    TargetTrainProfit = data.Profit;
    SetText(profit, StringFormat::FormatCoinNotFloat(TargetTrainProfit));
    SetText(trainname,
            collected == 0 ? GameText("book.unknown_name") : (IsJapanese() ? data.TrainName : data.TrainNameEng));
    SetText(earnnumber, StringFormat::FormatCoinNotFloat(static_cast<std::uint64_t>(collected)));
    SetText(trainid, BookText::EntryNumber(data.ID));
    SetText(profitplate, GameText("book.income"));
    SetText(earnnumberplate, GameText("book.collected"));
    if (engine::Image* b = badge.Get()) {
        b->Object().SetActive(rareOwned);
    }
    Load();
}

void guide_train_data::Load() {
    mReadRevision = SaveData::Revision();
    guide_new = SaveData::GetInt(::guide_new::NewKey(TargetTrainID), 0);
    if (engine::Image* mark = New.Get()) {
        mark->Object().SetActive(guide_new == 1);
    }
}

void guide_train_data::Save() { SaveData::SetInt(::guide_new::NewKey(TargetTrainID), 0); }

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
    const bool special = TargetTrainID >= TrainManager::cSpecialID;
    if (!special && TargetTrainID > TrainManager::Instance()->HighestTrain()) {
        return; // a level not reached yet stays closed
    }
    Save();
    engine::SceneObject* root = Detail.Get();
    if (root == nullptr) {
        return;
    }
    if (engine::SceneObject* card = GetEngine().Instantiate(cDetailTemplate, root)) {
        if (auto* detail = card->GetComponent<guide_train_detail>()) {
            if (const TrainManager::TrainData* data = TrainManager::Instance()->GetTrainData(TargetTrainID)) {
                detail->SetData(*data);
            }
        }
    }
}
