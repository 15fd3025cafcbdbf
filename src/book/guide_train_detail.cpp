/*
 * Fills the card that opens over the book for one train. SetLayout has to come first, since
 * SetData writes through the widgets it stores. SetData tells four cases apart: a regular level
 * with or without a rare one owned, and a special train collected or not. ShowKnown writes the
 * texts for all but the uncollected special train. Only an owned rare variant connects the two
 * switch buttons, which then alternate between RareOn and RareOff.
 */
#include "book/guide_train_detail.h"

#include "book/BookAssets.h"
#include "book/BookParts.h"
#include "book/BookText.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "foundation/GameText.h"
#include "foundation/Language.h"
#include "foundation/StringFormat.h"
#include "windows/SceneManagers.h"
#include "yard/YardAssets.h"

#include <algorithm>

namespace {

using BookParts::SetPicture;
using BookParts::SetText;

// A null Ref is skipped, so callers need not test whether the layout supplied the widget.
template <class T> void Show(const engine::Ref<T>& ref, bool shown) {
    if (T* target = ref.Get()) {
        target->Object().SetActive(shown);
    }
}

} // namespace

void guide_train_detail::SetLayout(const Layout& layout) {
    mImage.Reset(layout.mImage);
    mBadge.Reset(layout.mBadge);
    mProfit.Reset(layout.mProfit);
    mProfitPlate.Reset(layout.mProfitPlate);
    mTrainName.Reset(layout.mTrainName);
    mEarnNumber.Reset(layout.mEarnNumber);
    mEarnNumberPlate.Reset(layout.mEarnNumberPlate);
    mRareChangeOn.Reset(layout.mRareChangeOn);
    mRareChangeOff.Reset(layout.mRareChangeOff);
    mProfile.Reset(layout.mProfile);
    mTrainID.Reset(layout.mTrainID);
    mOn.Reset(layout.mOn);
    mOff.Reset(layout.mOff);
    mTrainCase.Reset(layout.mTrainCase);
    mPaper.Reset(layout.mPaper);
    mHint.Reset(layout.mHint);
    mRareOn.Reset(layout.mRareOn);
}

// A further special train needs its own case here; without one its card shows an empty hint.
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

// Only the badge's picture is chosen here; RareOn and RareOff decide whether it is visible.
void guide_train_detail::OnActivate() {
    SetPicture(mBadge, IsJapanese() ? BookAssets::cRareBadgeSprite : BookAssets::cRareBadgeEnglishSprite);
}

void guide_train_detail::ShowKnown(const TrainManager::TrainData& data) {
    const TrainManager& yard = *TrainManager::Instance();
    SetText(mProfit, BookText::DetailProfit(data.mProfit));
    SetText(mTrainName, IsJapanese() ? data.mTrainName : data.mTrainNameEng);
    // A negative count is raised to 0 before the cast, which would otherwise wrap it to a huge
    // number.
    SetText(mEarnNumber,
            StringFormat::GroupDigits(static_cast<std::uint64_t>(std::max(0, yard.GetTrainTotalCount(data.mID)))));
    SetText(mProfile, IsJapanese() ? data.mProfile : data.mProfileEng); // broken into lines as it is drawn
    SetText(mTrainID, BookText::EntryNumber(data.mID));
}

void guide_train_detail::SetData(const TrainManager::TrainData& data) {
    const TrainManager& yard = *TrainManager::Instance();
    // RareOn and RareOff read the record through this pointer later, so it has to stay alive as
    // long as the card is in use.
    mTrainData = &data;
    mTargetTrainID = data.mID;
    // An unreached regular level is not tested for here, because guide_train_data::DetailOn
    // returns before creating a card for it.
    if (data.mID < TrainManager::cSpecialID) {
        SetPicture(mImage, data.Sprite(YardAssets::cStandingPose));
        ShowKnown(data);
        if (yard.GetRareTrainCount(data.mID) > 0) {
            // Wraps a member function in a listener that resolves the card at each press, so a
            // press does nothing once Get() returns null.
            auto bind = [self = engine::Ref<guide_train_detail>(*this)](void (guide_train_detail::*call)()) {
                return [self, call] {
                    if (guide_train_detail* card = self.Get()) {
                        (card->*call)();
                    }
                };
            };
            // mOn is the button visible while the rare picture shows, so its press calls RareOff,
            // and mOff does the reverse. Each SetData adds listeners, which is why it should run
            // once per card.
            if (engine::Button* b = mOn.Get()) {
                b->AddListener(bind(&guide_train_detail::RareOff));
            }
            if (engine::Button* b = mOff.Get()) {
                b->AddListener(bind(&guide_train_detail::RareOn));
            }
        } else {
            // With no rare one owned, mOff gets no listener and takes no presses, and the mRareOn
            // image is faded to alpha 0.3 with its colour kept.
            if (engine::Button* b = mOff.Get()) {
                b->SetInteractable(false);
            }
            if (engine::Image* icon = mRareOn.Get()) {
                icon->mColor = icon->mColor.WithAlpha(0.3f);
            }
        }
    } else {
        // A special train has no switch between two pictures, so both buttons go and the rare case
        // is set at once.
        Show(mOn, false);
        Show(mOff, false);
        SetPicture(mTrainCase, BookAssets::cRareTrainCaseSprite);
        if (yard.GetTrainTotalCount(data.mID) <= 0) {
            SetPicture(mImage, data.Sprite(YardAssets::cUnknownPose));
            const std::string unknown = GameText("book.unknown_name");
            // The list holds the addresses of the Ref members, so the loop writes through them
            // without copying any.
            for (const auto* label : {&mProfit, &mTrainID, &mTrainName, &mEarnNumber, &mProfile}) {
                SetText(*label, unknown);
            }
            SetPicture(mPaper, IsJapanese() ? BookAssets::cRareMemoSprite : BookAssets::cRareMemoEnglishSprite);
            // The memo and the hint are switched on only in this case; the others leave them as
            // the template made them.
            Show(mPaper, true);
            Show(mHint, true);
            SetText(mHint, HintText(data.mID));
            Show(mOff, false);
        } else {
            SetPicture(mImage, data.Sprite(YardAssets::cStandingPose));
            ShowKnown(data);
        }
    }
    // These captions do not depend on the train, so they are written in all four cases.
    SetText(mProfitPlate, GameText("book.income"));
    SetText(mEarnNumberPlate, GameText("book.collected"));
    SetText(mRareChangeOff, GameText("book.rare_change"));
    SetText(mRareChangeOn, GameText("book.rare_change"));
}

// The buttons swap together with the picture, so the one left visible is the one that leads back.
void guide_train_detail::RareOn() {
    Show(mOn, true);
    Show(mOff, false);
    SetPicture(mTrainCase, BookAssets::cRareTrainCaseSprite);
    if (mTrainData != nullptr) {
        SetPicture(mImage, mTrainData->Sprite(YardAssets::cRareStandingPose));
    }
    Show(mBadge, true);
}

// Reverses each of RareOn's five changes; a change added to one method needs its counterpart in
// the other.
void guide_train_detail::RareOff() {
    Show(mOn, false);
    Show(mOff, true);
    SetPicture(mTrainCase, BookAssets::cTrainCaseSprite);
    if (mTrainData != nullptr) {
        SetPicture(mImage, mTrainData->Sprite(YardAssets::cStandingPose));
    }
    Show(mBadge, false);
}

void DetailExit::OnActivate() {
    if (auto* button = Object().GetComponent<engine::Button>()) {
        // Holding a Ref instead of a bare pointer lets the press be ignored once the component can
        // no longer be resolved.
        button->AddListener([self = engine::Ref<DetailExit>(*this)] {
            if (DetailExit* exit = self.Get()) {
                exit->Exit();
            }
        });
    }
}

void DetailExit::Exit() { SceneManagers::Instance()->DetailExit(); }
