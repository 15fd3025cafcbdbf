/*
 * Drives the main screen's book button: its face follows the language, and its badge is switched
 * on and off by calls from outside. The badge is separate from the entries' saved marks, which
 * IsNew reads. Without a badge image the switches do nothing and IsOn returns false.
 */
#include "book/guide_new.h"

#include "book/BookAssets.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "foundation/Language.h"
#include "foundation/SaveData.h"

// An entry with no saved value reads as 0 and so is not new.
bool guide_new::IsNew(std::int32_t id) { return SaveData::GetInt(NewKey(id), 0) == 1; }

void guide_new::SetLayout(engine::Image& face, engine::Image& badge) {
    mGuide.Reset(&face);
    mImage.Reset(&badge);
}

void guide_new::OnActivate() {
    SceneSingleton::OnActivate();
    if (engine::Image* face = mGuide.Get()) {
        face->SetSprite(GetEngine().GetResources().LoadSprite(IsJapanese() ? BookAssets::cBookButtonSprite
                                                                           : BookAssets::cBookButtonEnglishSprite));
    }
}

void guide_new::GuideNewOn() {
    if (engine::Image* badge = mImage.Get()) {
        badge->Object().SetActive(true);
    }
}

void guide_new::GuideNewOff() {
    if (engine::Image* badge = mImage.Get()) {
        badge->Object().SetActive(false);
    }
}

bool guide_new::IsOn() const {
    const engine::Image* badge = mImage.Get();
    return badge != nullptr && badge->Object().IsActiveSelf();
}
