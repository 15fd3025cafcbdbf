/*
 * On activation it plays a sound and schedules its object's removal; only the sprite of the
 * player's language depends on a picture having been set.
 */
#include "tutorial/Cutin.h"

#include "engine/Engine.h"
#include "engine/Image.h"
#include "foundation/Language.h"
#include "hud/SoundManager.h"
#include "tutorial/TutorialAssets.h"

void Cutin::SetImage(engine::Image& image) { mImage.Reset(&image); }

void Cutin::OnActivate() {
    SoundManager::Instance()->PlaySE(TutorialAssets::cCutinSound);
    if (engine::Image* image = mImage.Get()) {
        image->SetSprite(GetEngine().GetResources().LoadSprite(
            IsJapanese() ? TutorialAssets::cSpeedCutinSprite : TutorialAssets::cSpeedCutinEnglishSprite));
    }
    // Asked for once here, so no timer is kept.
    GetEngine().Destroy(Object(), cLifetime);
}
