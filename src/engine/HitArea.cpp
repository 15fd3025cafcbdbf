/*
 * Works out a touch area's world rectangle, falling back to the object's size.
 */
#include "engine/HitArea.h"

#include "engine/RectTransform.h"

namespace engine {

Rect HitArea::WorldRect() const {
    // Both sides must be positive: 50 by 0 falls back too.
    const Vec2 size = (mSize.x > 0.0f && mSize.y > 0.0f) ? mSize : Transform().Size();
    return Transform().WorldRect(size, mOffset);
}

} // namespace engine
