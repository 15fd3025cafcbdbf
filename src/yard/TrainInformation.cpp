/*
 * Slides a hand picture from one point to another, over and over, driven by a single progress
 * value.
 */
#include "yard/TrainInformation.h"

#include "engine/Engine.h"
#include "engine/Image.h"
#include "yard/YardAssets.h"

void TrainInformation::SetInfo(engine::Vec3 _base, engine::Vec3 target) {
    mBase = _base;
    mTarget = target;
    engine::Image& hand = Object().AddComponent<engine::Image>();
    hand.SetSprite(GetEngine().GetResources().LoadSprite(YardAssets::cHandSprite));
    mSprite.Reset(&hand);
    Transform().SetAnchoredPosition(mBase);
    Transform().SetLocalScale(Transform().LocalScale() * 0.005f);
    mLerp = cStart;
}

void TrainInformation::OnFrame() {
    // Progress runs from -0.3 to 1.3 in steps of 0.015, so one pass takes about 107 frames.
    mLerp += cStep;
    const engine::Vec3 at = engine::Lerp(mBase, mTarget, mLerp);
    Transform().SetAnchoredPosition(engine::Vec3{at.x, at.y - cBelow, at.z});
    if (mLerp >= cEnd) {
        mLerp = cStart;
    }
}
