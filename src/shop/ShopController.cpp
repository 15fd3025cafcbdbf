/*
 * Switches the shop window between its train page and its other-items page, and closes the window.
 * Activation picks the tab sprites and title for the current language; the first frame then
 * selects the train page. Pages and tab strips are addressed by child position, so the order of
 * the object's children is part of the contract.
 */
#include "shop/ShopController.h"

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "foundation/GameText.h"
#include "foundation/Language.h"
#include "shop/ShopAssets.h"
#include "windows/SceneManagers.h"

void ShopController::SetLayout(engine::Label& title, engine::Image& trainOn, engine::Image& trainOff,
                               engine::Image& otherOn, engine::Image& otherOff) {
    mRbn.Reset(&title);
    mTrainOn.Reset(&trainOn);
    mTrainOff.Reset(&trainOff);
    mOtherOn.Reset(&otherOn);
    mOtherOff.Reset(&otherOff);
}

void ShopController::OnActivate() {
    const bool japanese = IsJapanese();
    engine::Resources& resources = GetEngine().GetResources();
    // The language is read once per activation, so a later change does not repaint the tabs by
    // itself.
    auto sprite = [&](const engine::Ref<engine::Image>& image, const char* ja, const char* en) {
        if (engine::Image* tab = image.Get()) {
            tab->SetSprite(resources.LoadSprite(japanese ? ja : en));
        }
    };
    sprite(mTrainOn, ShopAssets::cTrainTabOnSprite, ShopAssets::cTrainTabOnEnglishSprite);
    sprite(mTrainOff, ShopAssets::cTrainTabOffSprite, ShopAssets::cTrainTabOffEnglishSprite);
    sprite(mOtherOn, ShopAssets::cOtherTabOnSprite, ShopAssets::cOtherTabOnEnglishSprite);
    sprite(mOtherOff, ShopAssets::cOtherTabOffSprite, ShopAssets::cOtherTabOffEnglishSprite);
    if (engine::Label* title = mRbn.Get()) {
        title->mText = GameText("shop.title");
    }
}

void ShopController::OnFirstFrame() {
    // Both lists were built while both pages were up; the window opens on the trains.
    TrainOn();
}

// An index past the last child is ignored, so a layout with fewer children still switches those it
// has.
void ShopController::ShowChild(int index, bool shown) {
    if (index < Transform().ChildCount()) {
        Transform().GetChild(index)->Object().SetActive(shown);
    }
}

void ShopController::TrainOn() {
    ShowChild(0, true);
    ShowChild(1, false);
    ShowChild(2, false);
    ShowChild(3, true);
    // Set last and regardless of which children exist, so Page() reports the page asked for.
    mPage = ePage::TRAIN;
}

void ShopController::OtherOn() {
    ShowChild(0, false);
    ShowChild(1, true);
    ShowChild(2, true);
    ShowChild(3, false);
    mPage = ePage::OTHER;
}

void ShopExit::OnActivate() {
    if (auto* button = Object().GetComponent<engine::Button>()) {
        // The listener holds a Ref instead of a bare this, so a click after the component is gone
        // does nothing.
        button->AddListener([self = engine::Ref<ShopExit>(this)] {
            if (ShopExit* exit = self.Get()) {
                exit->Exit();
            }
        });
    }
}

void ShopExit::Exit() { SceneManagers::Instance()->ShopExit(); }
