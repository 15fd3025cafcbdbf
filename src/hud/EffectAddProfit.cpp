#include "hud/EffectAddProfit.h"

#include "engine/Engine.h"
#include "engine/Label.h"
#include "foundation/StringFormat.h"

#include <algorithm>

void EffectAddProfit::PlayEffect(std::uint64_t profit) {
    if (!mText) {
        mText.Reset(Object().GetComponentInChildren<engine::Label>());
    }
    if (engine::Label* text = mText.Get()) {
        text->mText = "+" + StringFormat::FormatCoin(profit);
    }
}

void EffectAddProfit::OnFirstFrame() {
    if (!mText) {
        mText.Reset(Object().GetComponentInChildren<engine::Label>());
    }
    if (const engine::Label* text = mText.Get()) {
        mTextColor = text->mColor;
    }
    GetEngine().Destroy(Object(), cLifetime);
}

void EffectAddProfit::OnFrame() {
    mTextColor.a += cAlphaStep;
    if (engine::Label* text = mText.Get()) {
        text->mColor = mTextColor.WithAlpha(std::min(mTextColor.a, 1.0f));
    }
    engine::Vec3 at = Transform().AnchoredPosition();
    at.y += cRise;
    Transform().SetAnchoredPosition(at);
}
