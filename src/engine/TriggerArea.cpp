#include "engine/TriggerArea.h"

#include "engine/RectTransform.h"

namespace engine {

void TriggerArea::OnActivate() {
    static std::uint64_t sNextId = 1; // main thread only
    mId = sNextId++;
}

Rect TriggerArea::WorldRect() const {
    const Vec2 size = (mSize.x > 0.0f && mSize.y > 0.0f) ? mSize : Transform().Size();
    return Transform().WorldRect(size, mOffset);
}

} // namespace engine
