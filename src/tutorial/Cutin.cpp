/*
 * Does all its work on activation: SetImage must come first, and the delayed Destroy ends the
 * cut-in without any per-frame code.
 */
#include "tutorial/Cutin.h"

#include "engine/Engine.h"
#include "engine/Image.h"
#include "foundation/Language.h"
#include "hud/SoundManager.h"

void Cutin::SetImage(engine::Image& image) { mImage.Reset(&image); }

void Cutin::OnActivate() {
    SoundManager::Instance()->PlaySE("train_se12");
    if (engine::Image* image = mImage.Get()) {
        image->SetSprite(GetEngine().GetResources().LoadSprite(IsJapanese() ? cPicture : cPictureEnglish));
    }
    GetEngine().Destroy(Object(), cLifetime);
}
