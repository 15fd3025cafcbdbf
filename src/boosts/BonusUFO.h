#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

#include <cstdint>

namespace engine {
class Image;
}

/// The drone: it drops in from above the yard, hovers from side to side with a gentle bob for its
/// 1800 frames (30 s) of life, then rises away and is gone 2 seconds later. A tap while it is
/// active opens the drone bonus window and ends the flight at once. Positions are in the train
/// root's reference units.
class BonusUFO : public engine::Component {
public:
    enum class eState : std::int32_t {
        START = 0,      ///< dropping in
        MOVE = 1,       ///< hovering
        MOVE_RIGHT = 2, ///< declared, never entered
        MOVE_LEFT = 3,  ///< declared, never entered
        LEAVE = 4       ///< rising away
    };

    static constexpr float cHoverX = 400.0f; ///< the hover's turning points are this far either side
    static constexpr float cHoverY = 680.0f; ///< the hover's height
    static constexpr float cHoverZ = -0.0f;
    static constexpr std::int32_t cLifeTime = 1800; ///< frames before it leaves
    static constexpr float cFallStep = 0.007f;      ///< per frame while dropping in
    static constexpr float cFallEnd = 0.35f;        ///< dropping in ends here (about 50 frames)
    static constexpr float cMoveStep = 0.004f;      ///< per frame: 250 frames a crossing
    static constexpr float cSinStep = 0.04f;        ///< bob phase per frame
    static constexpr float cBob = 60.0f;            ///< bob height either way
    static constexpr float cLeaveStep = 0.008f;     ///< per frame while rising away
    static constexpr float cLeaveSeconds = 2.0f;    ///< from leaving to gone
    static constexpr int cFlipFrames = 10;          ///< the picture changes every 10 frames

    /// Layout reference, set by the template.
    void SetSprite(engine::Image& sprite);
    /// Whether a tap is honoured.
    void SetActive(bool active) { mIsActive = active; }
    bool IsActive() const { return mIsActive; }
    eState State() const { return mState; }
    std::int32_t LifeTime() const { return mLifeTime; }
    bool FacesRight() const { return mDirRight; }

protected:
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnTouchDown(engine::Vec2 position) override;

private:
    void Flip();

    eState mState = eState::START;
    engine::Vec3 mStartPos{0.0f, 1300.0f, cHoverZ};
    engine::Vec3 mFallPos{0.0f, cHoverY, cHoverZ};
    engine::Vec3 mLeftPos{-cHoverX, cHoverY, cHoverZ};
    engine::Vec3 mRightPos{cHoverX, cHoverY, cHoverZ};
    float mLerp = 0.0f;
    bool mDirRight = false; ///< hovering from left to right
    float mSinValue = 0.0f;
    std::int32_t mLifeTime = cLifeTime;
    bool mIsActive = true;
    engine::Ref<engine::Image> mSprite;
};

const char* ToString(BonusUFO::eState state);
