#pragma once

#include "engine/Math.h"
#include "engine/RenderList.h"

namespace engine {

/// The state of the finger (or mouse) as of the current frame.
class Input {
public:
    /// Where the finger is, or was last, in reference units.
    Vec2 TouchPosition() const { return mPosition; }
    bool IsTouching() const { return mTouching; }

    /// A screen point as a fraction of the screen: (0, 0) bottom left, (1, 1) top right.
    static Vec2 ToViewport(Vec2 point) { return {point.x / cReferenceWidth + 0.5f, point.y / cReferenceHeight + 0.5f}; }

private:
    friend class Engine;
    Vec2 mPosition;
    bool mTouching = false;
};

} // namespace engine
