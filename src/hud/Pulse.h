#pragma once

#include "engine/RectTransform.h"

/// The swell of a changed number: grows by 3 % a frame up to `peak` times its size, then shrinks
/// by 3 % a frame back to exactly its size. Shared by the coin displays; a label that sits snugly
/// in a plate passes a smaller peak so that it never swells past the plate's edge (the last step may overshoot the
/// peak by up to 3 %).
template <class eScaleState> void StepPulse(engine::RectTransform& label, eScaleState& state, float peak = 1.3f) {
    if (state == eScaleState::NONE) {
        return;
    }
    engine::Vec3 scale = label.LocalScale();
    if (state == eScaleState::UP) {
        scale = scale * 1.03f;
        if (scale.x >= peak) {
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
