/*
 * Runs the blinking caption: activation finds the label unless SetText supplied one, restarts the
 * frame count, books the object's removal and fills in the text; later frames toggle the opacity.
 */
#include "yard/Effect_RareTrainText.h"

#include "engine/Engine.h"
#include "engine/Label.h"
#include "foundation/GameText.h"

void Effect_RareTrainText::SetText(engine::Label& text) { mText.Reset(&text); }

void Effect_RareTrainText::OnActivate() {
    if (mText.Get() == nullptr) {
        mText.Reset(Object().GetComponent<engine::Label>());
    }
    mTime = 0;
    GetEngine().Destroy(Object(), cLifeSeconds);
    if (engine::Label* text = mText.Get()) {
        text->mText = GameText("yard.rare_caption");
    }
}

void Effect_RareTrainText::OnFrame() {
    ++mTime;
    if (mTime % 2 != 0) {
        return;
    }
    if (engine::Label* text = mText.Get()) {
        // At 1.0 it drops to 0.3; at 0.3 it returns to 1.0.
        text->mColor.a = text->mColor.a < 0.5f ? 1.0f : cDimAlpha;
        text->mOutline.a = text->mColor.a; // the whole caption blinks, its outline too
    }
}
