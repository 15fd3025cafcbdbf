#include "tutorial/Map_Cutin.h"

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "foundation/GameText.h"
#include "hud/SoundManager.h"
#include "tutorial/TutorialAssets.h"
#include "windows/SceneManagers.h"
#include "yard/TrainManager.h"

#include <algorithm>
#include <cmath>

namespace {

/// How far off its place the banner is (reference units, to the right) at a time of the cut-in.
float BannerOffset(float seconds) {
    constexpr float cWidth = 1200.0f; // just beyond the 1080-unit screen
    if (seconds < Map_Cutin::cSlideSeconds) {
        const float t = 1.0f - seconds / Map_Cutin::cSlideSeconds;
        return cWidth * t * t; // eases in
    }
    const float leave = Map_Cutin::cShowSeconds - Map_Cutin::cSlideSeconds;
    if (seconds > leave) {
        const float t = std::min(1.0f, (seconds - leave) / Map_Cutin::cSlideSeconds);
        return -cWidth * t * t; // speeds away to the left
    }
    return 0.0f;
}

} // namespace

void Map_Cutin::SetLayout(const Layout& layout) {
    mBg.Reset(layout.mBG);
    mStagePicture.Reset(layout.mStage);
    mOne.Reset(layout.mOne);
    mTwo.Reset(layout.mTwo);
    mBanner.Reset(layout.mBanner);
}

std::int32_t Map_Cutin::StageOf(std::int32_t highestTrain) {
    return highestTrain >= 22 ? 4 : highestTrain >= 15 ? 3 : highestTrain >= 8 ? 2 : 1;
}

void Map_Cutin::OnActivate() {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySE(TutorialAssets::cCutinSound);
    }
    mHideTime = 0.0f;
    mAlpha = 0.0f;
    mOpacity = 0.0f;
    ApplyFlash();
    GetEngine().Destroy(Object(), cShowSeconds);
    if (engine::Label* first = mOne.Get()) {
        first->mText = GameText("cutin.new_stage_first");
    }
    if (engine::Label* second = mTwo.Get()) {
        second->mText = GameText("cutin.new_stage_second");
    }
    const TrainManager* yard = GetEngine().FindComponent<TrainManager>();
    SetStage(StageOf(yard != nullptr ? yard->HighestTrain() : 1));
    if (engine::SceneObject* banner = mBanner.Get()) {
        banner->Transform().SetAnchoredPosition(engine::Vec2{BannerOffset(0.0f), 0.0f});
    }
}

void Map_Cutin::SetStage(std::int32_t stage) {
    if (stage < 2 || stage > 4) {
        const TrainManager* yard = GetEngine().FindComponent<TrainManager>();
        stage = std::max(2, StageOf(yard != nullptr ? yard->HighestTrain() : 1));
    }
    mStage = stage;
    if (engine::Image* picture = mStagePicture.Get()) {
        picture->SetSprite(
            GetEngine().GetResources().LoadSprite(TutorialAssets::cStageSpriteFolder + std::to_string(stage)));
    }
}

void Map_Cutin::OnFrame() { Tick(GetEngine().DeltaTime()); }

void Map_Cutin::Tick(float dt) {
    mHideTime += dt;
    if (mHideTime < cFlashSeconds) {
        mAlpha = mHideTime;
        mOpacity = 2.0f * mHideTime;
    } else {
        if (mAlpha > 0.0f) {
            mAlpha -= dt;
        }
        mOpacity = 2.0f * mAlpha;
    }
    ApplyFlash();
    if (engine::SceneObject* banner = mBanner.Get()) {
        banner->Transform().SetAnchoredPosition(engine::Vec2{BannerOffset(mHideTime), 0.0f});
    }
}

void Map_Cutin::ApplyFlash() {
    if (engine::Image* flash = mBg.Get()) {
        // White; the opacity overshoots 1 at the peak of the flash and a little below 0 at its end.
        flash->mColor = engine::Color::White().WithAlpha(engine::Clamp01(mOpacity));
    }
}

void Map_Cutin::OnDestroyed() {
    // Found without the missing-manager line: when the scene itself goes, the manager may be gone first.
    if (SceneManagers* scenes = GetEngine().FindComponent<SceneManagers>()) {
        scenes->CutInEnded();
    }
}
