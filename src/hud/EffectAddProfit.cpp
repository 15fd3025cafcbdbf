/*
 * Writes an amount into a child label, then each frame adds to its alpha and moves the object up
 * until its time is over. Start sets that end in one of two ways: a kept text gets a deadline that
 * OnFrame checks before hiding it, any other gets a timed destruction. Replay shows a hidden text
 * again and leaves Start to the next OnFrame through mRestart.
 */
#include "hud/EffectAddProfit.h"

#include "engine/Engine.h"
#include "engine/Label.h"
#include "foundation/StringFormat.h"

#include <algorithm>

void EffectAddProfit::PlayEffect(std::uint64_t profit) {
    // Looked up here as well as in OnFirstFrame, so the amount can be written whichever of the two
    // runs first.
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
        mStartColor = text->mColor;
    }
    Start();
}

void EffectAddProfit::Start() {
    mTextColor = mStartColor;
    if (mKept) {
        // The moment a timed destruction would come, worked out the same way.
        mEnd = GetEngine().Time() + static_cast<double>(cLifetime);
    } else {
        GetEngine().Destroy(Object(), cLifetime);
    }
}

bool EffectAddProfit::Ended() const { return !Object().IsActiveSelf() && !Object().IsDestroyed(); }

void EffectAddProfit::Replay(engine::Vec3 worldPosition, std::uint64_t profit) {
    Transform().SetAsLastSibling();
    Object().SetActive(true);
    Transform().SetWorldPosition(worldPosition);
    if (engine::Label* text = mText.Get()) {
        // The label still has the faded-in colour of its last run.
        text->mColor = mStartColor;
    }
    PlayEffect(profit);
    mRestart = true;
}

void EffectAddProfit::OnFrame() {
    if (mRestart) {
        mRestart = false;
        Start();
    } else if (mKept && mEnd <= GetEngine().Time() + 1e-9) {
        Object().SetActive(false); // gone on the tick a timed destruction would free it
        return;
    }
    // The sum goes on growing past 1; only the label's copy is capped.
    mTextColor.a += cAlphaStep;
    if (engine::Label* text = mText.Get()) {
        text->mColor = mTextColor.WithAlpha(std::min(mTextColor.a, 1.0f));
    }
    engine::Vec3 at = Transform().AnchoredPosition();
    at.y += cRise;
    Transform().SetAnchoredPosition(at);
}
