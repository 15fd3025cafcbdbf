/*
 * Fills a confirmation card with its two texts on the first frame, then hands the player's answer
 * to the merge that waits for it. Either answer ends in the same closing step, which plays a sound
 * and destroys the card's object.
 */
#include "windows/Scene_Caution.h"

#include "engine/Engine.h"
#include "engine/Label.h"
#include "foundation/Language.h"
#include "hud/SoundManager.h"
#include "yard/TrainSynthesis.h"

void Scene_Caution::SetParent(TrainSynthesis& merge) { mParent.Reset(&merge); }

void Scene_Caution::SetLayout(engine::Label& title, engine::Label& info) {
    mTitleText.Reset(&title);
    mInfo.Reset(&info);
}

void Scene_Caution::OnFirstFrame() {
    SoundManager::Instance()->PlaySE("train_se05");
    if (engine::Label* title = mTitleText.Get()) {
        title->mText = Localized("警告", "Warning");
    }
    if (engine::Label* info = mInfo.Get()) {
        info->mText = Localized("レアキャラを\n合成しますか？", "Do you synthesizing \nRareTrain?");
    }
}

// With no merge left to tell, the answer only closes the card.
void Scene_Caution::Yes() {
    if (TrainSynthesis* merge = mParent.Get()) {
        merge->Yes();
    }
    Close();
}

void Scene_Caution::No() {
    if (TrainSynthesis* merge = mParent.Get()) {
        merge->No();
    }
    Close();
}

void Scene_Caution::Close() {
    SoundManager::Instance()->PlaySE("train_se06");
    GetEngine().Destroy(Object());
}
