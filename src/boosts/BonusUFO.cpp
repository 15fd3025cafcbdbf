/*
 * Flies the drone through its states, one step per frame: START drops it in, MOVE swings it
 * between the turning points until its life is used up, and LEAVE lifts it out until the delayed
 * destruction removes it. mLerp is shared by all three, so each change of state sets it anew. A
 * tap cuts the flight short and hands over to BonusManager, which draws the prize.
 */
#include "boosts/BonusUFO.h"

#include "boosts/BonusManager.h"
#include "boosts/BoostsAssets.h"
#include "engine/Engine.h"
#include "engine/Image.h"

#include <cmath>

using engine::Vec3;

const char* ToString(BonusUFO::eState state) {
    switch (state) {
    case BonusUFO::eState::START:
        return "Start";
    case BonusUFO::eState::MOVE:
        return "Move";
    case BonusUFO::eState::MOVE_RIGHT:
        return "MoveRight";
    case BonusUFO::eState::MOVE_LEFT:
        return "MoveLeft";
    case BonusUFO::eState::LEAVE:
        return "Leave";
    }
    return "?";
}

void BonusUFO::SetSprite(engine::Image& sprite) { mSprite.Reset(&sprite); }

void BonusUFO::OnFirstFrame() {
    mState = eState::START;
    Transform().SetAnchoredPosition(mStartPos);
    mSinValue = 0.0f;
    mLifeTime = cLifeTime;
    mLerp = 0.0f;
    mDirRight = false;
    // Takes over the manager's current setting, so a drone that arrives under a window does not
    // answer taps.
    if (const BonusManager* manager = BonusManager::Instance()) {
        mIsActive = manager->IsActive();
    }
}

void BonusUFO::OnFrame() {
    --mLifeTime; // counts under windows too
    engine::RectTransform& t = Transform();
    switch (mState) {
    case eState::START:
        // Starts from the current position, not a fixed one, so the drop eases: the share of the
        // remaining way grows by 0.007 a frame, and after 50 frames practically nothing is left.
        t.SetAnchoredPosition(engine::Lerp(t.AnchoredPosition(), mFallPos, mLerp));
        mLerp += cFallStep;
        if (mLerp >= cFallEnd) {
            // The hover starts half-way between the turning points, over the centre.
            mLerp = 0.5f;
            mState = eState::MOVE;
        }
        break;
    case eState::MOVE: {
        // At the start mDirRight is false and mLerp 0.5, giving x = 0; the next frame's 0.504
        // gives -3.2, so the first swing goes left.
        const Vec3 p = mDirRight ? engine::Lerp(mLeftPos, mRightPos, mLerp) : engine::Lerp(mRightPos, mLeftPos, mLerp);
        mSinValue += cSinStep;
        t.SetAnchoredPosition(Vec3{p.x, cHoverY + cBob * std::sin(mSinValue), t.AnchoredPosition().z});
        mLerp += cMoveStep;
        if (mLerp >= 1.0f) {
            mLerp = 0.0f;
            mDirRight = !mDirRight;
            const Vec3 scale = t.LocalScale();
            t.SetLocalScale(Vec3{-scale.x, scale.y, scale.z}); // faces the way it flies
        }
        // The life also ran during the drop, so the hover gets about 1750 of the 1800 frames.
        if (mLifeTime <= 0) {
            mState = eState::LEAVE;
            mLerp = 0.0f;
            mStartPos.x = t.AnchoredPosition().x; // straight up from where it is
            GetEngine().Destroy(Object(), cLeaveSeconds);
        }
        break;
    }
    case eState::LEAVE:
        t.SetAnchoredPosition(engine::Lerp(t.AnchoredPosition(), mStartPos, mLerp));
        mLerp += cLeaveStep;
        break;
    case eState::MOVE_RIGHT:
    case eState::MOVE_LEFT:
        break;
    }
    Flip();
}

void BonusUFO::Flip() {
    engine::Image* image = mSprite.Get();
    if (image == nullptr) {
        return;
    }
    const std::int64_t frame = GetEngine().FrameCount();
    // Multiples of 20 are also multiples of 10, so they are tested first: frame 40 shows the
    // second picture, 50 the first, and 43 changes nothing.
    const char* path = frame % (2 * cFlipFrames) == 0 ? BoostsAssets::cDroneSecondSprite
                       : frame % cFlipFrames == 0     ? BoostsAssets::cDroneFirstSprite
                                                      : nullptr;
    if (path != nullptr) {
        image->SetSprite(GetEngine().GetResources().LoadSprite(path));
    }
}

void BonusUFO::OnTouchDown(engine::Vec2 /*position*/) {
    if (!mIsActive) {
        return;
    }
    // Gone at once, so a second finger cannot open a second window.
    GetEngine().Destroy(Object());
    BonusManager::Instance()->Bonus();
}
