#pragma once

#include "engine/RectTransform.h"

/// The swell of a changed number: grows by 3 % a frame up to 1.3 times its size, then shrinks
/// by 3 % a frame back to exactly its size. Shared by the coin displays.
template <class eScaleState> void StepPulse(engine::RectTransform& label, eScaleState& state) {
    if (state == eScaleState::NONE) {
        return;
    }
    engine::Vec3 scale = label.LocalScale();
    if (state == eScaleState::UP) {
        scale = scale * 1.03f;
        if (scale.x >= 1.3f) {
            state = eScaleState::DOWN;
        }
    } else {
        scale = scale * 0.97f;
        if (scale.x <= 1.0f) {
            scale = {1.0f, 1.0f, 1.0f};
            state = eScaleState::NONE;
        }
    }
    label.SetLocalScale(scale);
}
