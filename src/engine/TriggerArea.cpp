#include "engine/TriggerArea.h"

#include "engine/Engine.h"
#include "engine/RectTransform.h"


namespace engine {

void TriggerArea::OnActivate() {
    static std::uint64_t sNextId = 1; // main thread only
    mId = sNextId++;
    GetEngine().RegisterTrigger(*this);
}

Rect TriggerArea::WorldRect() const {
    const RectTransform& transform = Transform();
    const Vec2 size = (mSize.x > 0.0f && mSize.y > 0.0f) ? mSize : transform.Size();
    const std::uint64_t generation = transform.WorldGeneration();
    if (!mRectKnown || generation != mRectGeneration || !SameBits(size, mRectSize) || !SameBits(mOffset, mRectOffset)) {
        mRect = transform.WorldRect(size, mOffset);
        mRectSize = size;
        mRectOffset = mOffset;
        mRectGeneration = generation;
        mRectKnown = true;
    }
    return mRect;
}

} // namespace engine
