#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

/// The experience orb that flies from a merged train to the level gauge in the top left corner
/// in 50 frames and rests there until it goes, 5 seconds after it appeared.
class Effect_AddExp : public engine::Component {
public:
    static constexpr engine::Vec2 cTarget{-450.0f, 870.0f}; ///< the level gauge, reference units
    static constexpr float cStep = 0.02f;                   ///< progress per frame
    static constexpr float cLifetime = 5.0f;                ///< seconds

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    engine::Vec2 mStartPos;
    float mLerp = 0.0f;
};
