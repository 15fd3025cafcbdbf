#include "windows/Scene_Caution.h"

#include "engine/Engine.h"
#include "engine/Label.h"
#include "foundation/GameText.h"
#include "hud/SoundManager.h"
#include "windows/WindowsAssets.h"
#include "yard/TrainSynthesis.h"

void Scene_Caution::SetParent(TrainSynthesis& merge) { mParent.Reset(&merge); }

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
        info->mText = GameText("caution.rare_merge");
    }
}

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
    SoundManager::Instance()->PlaySE(WindowsAssets::cCloseSound);
    GetEngine().Destroy(Object());
}
