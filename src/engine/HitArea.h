#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

/// Makes an object touchable: touches that go down inside the area reach the object's
/// components (OnTouchDown/OnTouchUp), the topmost area on screen winning.
class HitArea : public Component {
public:
    /// Size in local units; zero means the object's rectangle.
    Vec2 mSize;
    /// Centre of the area relative to the object's centre, in local units.
    Vec2 mOffset;

    Rect WorldRect() const;
};

} // namespace engine
