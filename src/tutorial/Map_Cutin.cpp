#include "tutorial/Map_Cutin.h"

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "foundation/GameText.h"
#include "hud/SoundManager.h"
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
    bg.Reset(layout.mBG);
    mStagePicture.Reset(layout.mStage);
    one.Reset(layout.mOne);
    two.Reset(layout.mTwo);
    mBanner.Reset(layout.mBanner);
}

std::int32_t Map_Cutin::StageOf(std::int32_t highestTrain) {
    return highestTrain >= 22 ? 4 : highestTrain >= 15 ? 3 : highestTrain >= 8 ? 2 : 1;
}

void Map_Cutin::OnActivate() {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySE(cSound);
    }
    hide_time = 0.0f;
    alfa = 0.0f;
    mOpacity = 0.0f;
    ApplyFlash();
    GetEngine().Destroy(Object(), cShowSeconds);
    if (engine::Label* first = one.Get()) {
        first->mText = GameText("cutin.new_stage_first");
    }
    if (engine::Label* second = two.Get()) {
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
        picture->SetSprite(GetEngine().GetResources().LoadSprite(cStageSprite + std::to_string(stage)));
    }
}

void Map_Cutin::OnFrame() { Tick(GetEngine().DeltaTime()); }

void Map_Cutin::Tick(float dt) {
    hide_time += dt;
    if (hide_time < cFlashSeconds) {
        alfa = hide_time;
        mOpacity = 2.0f * hide_time;
    } else {
        if (alfa > 0.0f) {
            alfa -= dt;
        }
        mOpacity = 2.0f * alfa;
    }
    ApplyFlash();
    if (engine::SceneObject* banner = mBanner.Get()) {
        banner->Transform().SetAnchoredPosition(engine::Vec2{BannerOffset(hide_time), 0.0f});
    }
}

void Map_Cutin::ApplyFlash() {
    if (engine::Image* flash = bg.Get()) {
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
