/*
 * Asks a yes-or-no question and passes the answer to a waiting merge, to callbacks, or to both if
 * both are set, then plays the closing sound and destroys itself.
 */
#include "windows/Scene_Caution.h"

#include "engine/Engine.h"
#include "engine/Label.h"
#include "foundation/GameText.h"
#include "hud/SoundManager.h"
#include "windows/WindowsAssets.h"
#include "yard/TrainSynthesis.h"

#include <utility>

void Scene_Caution::SetParent(TrainSynthesis& merge) { mParent.Reset(&merge); }

void Scene_Caution::SetQuestion(std::string textKey, std::function<void()> yes, std::function<void()> no) {
    mQuestionKey = std::move(textKey);
    mOnYes = std::move(yes);
    mOnNo = std::move(no);
    // Fills the label at once if the layout is known; OnFirstFrame fills it again from the stored
    // key, so either order works.
    if (engine::Label* info = mInfo.Get()) {
        info->mText = GameText(mQuestionKey);
    }
}

void Scene_Caution::SetLayout(engine::Label& title, engine::Label& info) {
    mTitleText.Reset(&title);
    mInfo.Reset(&info);
}

void Scene_Caution::OnFirstFrame() {
    SoundManager::Instance()->PlaySE(WindowsAssets::cOpenSound);
    if (engine::Label* title = mTitleText.Get()) {
        title->mText = GameText("caution.title");
    }
    if (engine::Label* info = mInfo.Get()) {
        info->mText = GameText(mQuestionKey);
    }
}

void Scene_Caution::Yes() {
    // Yes and No share this flag, so the first answer counts and a second tap before the window is
    // gone does nothing.
    if (std::exchange(mAnswered, true)) {
        return;
    }
    if (TrainSynthesis* merge = mParent.Get()) {
        merge->Yes();
    }
    if (mOnYes) {
        mOnYes();
    }
    Close();
}

void Scene_Caution::No() {
    if (std::exchange(mAnswered, true)) {
        return;
    }
    if (TrainSynthesis* merge = mParent.Get()) {
        merge->No();
    }
    if (mOnNo) {
        mOnNo();
    }
    Close();
}

void Scene_Caution::Close() {
    SoundManager::Instance()->PlaySE(WindowsAssets::cCloseSound);
    GetEngine().Destroy(Object());
}
