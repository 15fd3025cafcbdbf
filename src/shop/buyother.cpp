/*
 * Presents one item in a window and hands closing back to the scene manager. The layout references
 * have to be in place before activation, because that step looks up the close button to attach its
 * listener and its face for the language. Show then copies the item and fills the picture, texts
 * and name. The first frame chooses between the pop-up and the plain playing state, and the frames
 * run the shared window loop.
 */
#include "shop/buyother.h"

#include "economy/EconomyAssets.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "foundation/GameText.h"
#include "foundation/Language.h"
#include "shop/ShopAssets.h"
#include "shop/ShopRules.h"
#include "windows/SceneManagers.h"

void buyother::SetLayout(engine::Image& image, engine::Label& text, engine::Button& close, engine::Label& heading,
                         engine::Label& itemName) {
    mImage.Reset(&image);
    mDescription.Reset(&text);
    mButton.Reset(&close);
    mRbn.Reset(&heading);
    mItemName.Reset(&itemName);
}

void buyother::OnActivate() {
    if (engine::Button* close = mButton.Get()) {
        // The listener holds a Ref instead of a bare pointer, so a tap that arrives after the
        // window is gone finds null and does nothing.
        close->AddListener([self = engine::Ref<buyother>(this)] {
            if (buyother* window = self.Get()) {
                window->Exit();
            }
        });
        if (auto* face = close->Object().GetComponent<engine::Image>()) {
            face->SetSprite(GetEngine().GetResources().LoadSprite(
                IsJapanese() ? ShopAssets::cReceiveButtonSprite : ShopAssets::cReceiveButtonEnglishSprite));
        }
    }
}

void buyother::Show(const ShopManager::ItemData& data) {
    mItemData = data;
    if (engine::Image* image = mImage.Get()) {
        image->SetSprite(GetEngine().GetResources().LoadSprite(EconomyAssets::cItemSpriteFolder + data.mFileName));
    }
    if (engine::Label* text = mDescription.Get()) {
        // An item without an effect text leaves the label as the template made it.
        if (auto effect = ShopRules::EffectText(data.mType, data.mID, data.mEffect, IsJapanese())) {
            text->mText = *effect;
        }
    }
    if (engine::Label* heading = mRbn.Get()) {
        heading->mText = GameText("shop.item_acquired");
    }
    if (engine::Label* name = mItemName.Get()) {
        name->mText = IsJapanese() ? data.mItemName : data.mItemNameEng;
    }
}

void buyother::OnFirstFrame() {
    // The pop-up of the other windows, without their opening sound: the scene manager played
    // the item fanfare already.
    if (engine::SceneObject* panel = mPanel.Get()) {
        mIsPlayAnim = true;
        mWindowState = eWindowState::OPEN_NOW;
        // The start scale multiplies the panel's own scale, so a panel laid out at another size
        // than 1 keeps its proportion.
        panel->Transform().SetLocalScale(panel->Transform().LocalScale() * cInitScale);
    } else {
        mWindowState = eWindowState::PLAY;
    }
}

void buyother::OnFrame() { MainLoop(); }

void buyother::Exit() { SceneManagers::Instance()->BuyotherExit(); }
