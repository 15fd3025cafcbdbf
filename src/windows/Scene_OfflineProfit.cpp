/*
 * Shows the coins earned while the game was away and pays them out once. SetOfflineProfit stores
 * and displays the amount, but the wallet is touched only in Close. Koukoku starts a video whose
 * reward sets nothing but a flag; OnFrame sees the flag and calls Close, so the video and the take
 * button end in the same payment code.
 */
#include "windows/Scene_OfflineProfit.h"

#include "economy/Amount.h"
#include "economy/GameManager.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "foundation/GameText.h"
#include "foundation/Language.h"
#include "foundation/StringFormat.h"
#include "services/AdManager.h"
#include "services/VideoButton.h"
#include "windows/WindowsAssets.h"

void Scene_OfflineProfit::SetLayout(engine::Label& title, engine::Label& get, engine::Label& profit,
                                    engine::Image& freeButton) {
    mTitleText.Reset(&title);
    mGetText.Reset(&get);
    mProfit.Reset(&profit);
    mFreeButton.Reset(&freeButton);
}

// The amount is stored even when no label is bound, so the payment does not depend on the display.
void Scene_OfflineProfit::SetOfflineProfit(std::uint64_t param) {
    mOfflineProfit = param;
    if (engine::Label* profit = mProfit.Get()) {
        profit->mText = "+" + StringFormat::FormatCoin(mOfflineProfit);
    }
}

void Scene_OfflineProfit::OnFirstFrame() {
    Initialize(true);
    GameManager::Instance()->ChangeActive(false);
    if (engine::Label* title = mTitleText.Get()) {
        title->mText = GameText("offline.title");
        title->mFontSize = cTitleFontSize;
    }
    if (engine::Label* get = mGetText.Get()) {
        get->mText = GameText("offline.got");
        get->mFontSize = cGetFontSize;
    }
    if (engine::Image* button = mFreeButton.Get()) {
        button->SetSprite(GetEngine().GetResources().LoadSprite(
            IsJapanese() ? WindowsAssets::cVideoButtonSprite : WindowsAssets::cVideoButtonEnglishSprite));
    }
}

void Scene_OfflineProfit::OnFrame() {
    MainLoop();
    // The flag stays set, so later frames may call Close again; mClosed makes those calls return
    // before paying.
    if (mIsCompleted) {
        Close();
    }
}

void Scene_OfflineProfit::Koukoku() {
    AdManager* ads = AdManager::sInstance.Get();
    // The callback looks the window up through a Ref, because the reward can come long after this
    // call, when the window may be gone.
    const bool shown = ads != nullptr && ads->Show([window = engine::Ref<Scene_OfflineProfit>(this)] {
        if (Scene_OfflineProfit* w = window.Get()) {
            w->SetCompleted(true);
        }
    });
    if (!shown) {
        if (engine::Image* button = mFreeButton.Get()) {
            VideoButton::SayWhy(button->Object()); // no dead button: the player learns why
        }
    }
}

void Scene_OfflineProfit::Close() {
    if (mClosed) {
        return;
    }
    mClosed = true;
    // Doubling comes before AddCoin: 500 coins with a granted reward are credited as 1000.
    if (mIsCompleted && !mDoubled) {
        // Twice the amount; at the very top the amount stays the largest one rather than losing
        // its highest bit.
        mOfflineProfit = SaturatingMul(mOfflineProfit, 2);
        mDoubled = true;
    }
    GameManager* wallet = GameManager::Instance();
    wallet->AddCoin(mOfflineProfit);
    wallet->ChangeActive(true);
    SceneBase::Close();
}
