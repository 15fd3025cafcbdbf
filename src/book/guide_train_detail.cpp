#include "book/guide_train_detail.h"

#include "book/BookParts.h"
#include "book/BookText.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "foundation/GameText.h"
#include "foundation/Language.h"
#include "windows/SceneManagers.h"

#include <algorithm>

namespace {

using BookParts::SetPicture;
using BookParts::SetText;

template <class T> void Show(const engine::Ref<T>& ref, bool shown) {
    if (T* target = ref.Get()) {
        target->Object().SetActive(shown);
    }
}

} // namespace

void guide_train_detail::SetLayout(const Layout& layout) {
    mImage.Reset(layout.mImage);
    badge.Reset(layout.badge);
    profit.Reset(layout.profit);
    profitplate.Reset(layout.profitplate);
    trainname.Reset(layout.trainname);
    earnnumber.Reset(layout.earnnumber);
    earnnumberplate.Reset(layout.earnnumberplate);
    rare_change_on.Reset(layout.rare_change_on);
    rare_change_off.Reset(layout.rare_change_off);
    Profile.Reset(layout.Profile);
    trainid.Reset(layout.trainid);
    on.Reset(layout.on);
    off.Reset(layout.off);
    traincase.Reset(layout.traincase);
    paper.Reset(layout.paper);
    Hint.Reset(layout.Hint);
    Rareon.Reset(layout.Rareon);
}

std::string guide_train_detail::HintText(std::int32_t id) {
    switch (id) {
    case 50:
        return GameText("book.hint_50");
    case 51:
        return GameText("book.hint_51");
    case 52:
        return GameText("book.hint_52");
    case 53:
        return GameText("book.hint_53");
    default:
        return "";
    }
}

void guide_train_detail::OnActivate() {
    SetPicture(badge, IsJapanese() ? "sprites/guide/zukan_rareget_icon" : "sprites/guide/zukan_rareget_icon_eng");
}

void guide_train_detail::ShowKnown(const TrainManager::TrainData& data) {
    const TrainManager& yard = *TrainManager::Instance();
    SetText(profit, BookText::DetailProfit(data.Profit));
    SetText(trainname, IsJapanese() ? data.TrainName : data.TrainNameEng);
    SetText(earnnumber, std::to_string(std::max(0, yard.GetTrainTotalCount(data.ID))));
    SetText(Profile, IsJapanese() ? data.Profile : data.ProfileEng); // broken into lines as it is drawn
    SetText(trainid, BookText::EntryNumber(data.ID));
}

void guide_train_detail::SetData(const TrainManager::TrainData& data) {
    const TrainManager& yard = *TrainManager::Instance();
    mTrainData = &data;
    TargetTrainID = data.ID;
    if (data.ID < TrainManager::cSpecialID) {
        SetPicture(mImage, "sprites/train/" + data.FileName + "1");
        ShowKnown(data);
        if (yard.GetRareTrainCount(data.ID) > 0) {
            auto bind = [self = engine::Ref<guide_train_detail>(*this)](void (guide_train_detail::*call)()) {
                return [self, call] {
                    if (guide_train_detail* card = self.Get()) {
                        (card->*call)();
                    }
                };
            };
            if (engine::Button* b = on.Get()) {
                b->AddListener(bind(&guide_train_detail::RareOff));
            }
            if (engine::Button* b = off.Get()) {
                b->AddListener(bind(&guide_train_detail::RareOn));
            }
        } else {
            if (engine::Button* b = off.Get()) {
                b->SetInteractable(false);
            }
            if (engine::Image* icon = Rareon.Get()) {
                icon->mColor = icon->mColor.WithAlpha(0.3f);
            }
        }
    } else {
        Show(on, false);
        Show(off, false);
        SetPicture(traincase, "sprites/guide/zukan_sikaku_rare");
        if (yard.GetTrainTotalCount(data.ID) <= 0) {
            SetPicture(mImage, "sprites/train/" + data.FileName + "3");
            const std::string unknown = GameText("book.unknown_name");
            for (const auto* label : {&profit, &trainid, &trainname, &earnnumber, &Profile}) {
                SetText(*label, unknown);
            }
            SetPicture(paper, IsJapanese() ? "sprites/guide/zukan_rare_memo" : "sprites/guide/zukan_rare_memo_eng");
            Show(paper, true);
            Show(Hint, true);
            SetText(Hint, HintText(data.ID));
            Show(off, false);
        } else {
            SetPicture(mImage, "sprites/train/" + data.FileName + "1");
            ShowKnown(data);
        }
    }
    SetText(profitplate, GameText("book.income"));
    SetText(earnnumberplate, GameText("book.collected"));
    SetText(rare_change_off, GameText("book.rare_change"));
    SetText(rare_change_on, GameText("book.rare_change"));
}

void guide_train_detail::RareOn() {
    Show(on, true);
    Show(off, false);
    SetPicture(traincase, "sprites/guide/zukan_sikaku_rare");
    if (mTrainData != nullptr) {
        SetPicture(mImage, "sprites/train/" + mTrainData->FileName + "1r");
    }
    Show(badge, true);
}

void guide_train_detail::RareOff() {
    Show(on, false);
    Show(off, true);
    SetPicture(traincase, "sprites/guide/zukan_sikaku");
    if (mTrainData != nullptr) {
        SetPicture(mImage, "sprites/train/" + mTrainData->FileName + "1");
    }
    Show(badge, false);
}

void DetailExit::OnActivate() {
    if (auto* button = Object().GetComponent<engine::Button>()) {
        button->AddListener([self = engine::Ref<DetailExit>(*this)] {
            if (DetailExit* exit = self.Get()) {
                exit->Exit();
            }
        });
    }
}

void DetailExit::Exit() { SceneManagers::Instance()->DetailExit(); }
