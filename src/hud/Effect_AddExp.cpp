/*
 * Moves the orb from its starting point towards cTarget, 0.02 of the way per frame.
 */
#include "hud/Effect_AddExp.h"

#include "engine/Engine.h"

void Effect_AddExp::OnFirstFrame() {
    mLerp = 0.0f;
    // Place the orb before its first frame: the path starts from the position read here.
    mStartPos = Transform().AnchoredPosition().xy();
    GetEngine().Destroy(Object(), cLifetime);
}

void Effect_AddExp::OnFrame() {
    mLerp += cStep;
    Transform().SetAnchoredPosition(engine::Lerp(mStartPos, cTarget, mLerp));
}
