/*
 * Numbers each area on activation, tells the engine of changed settings, and keeps the world
 * rectangle until something it was computed from differs.
 */
#include "engine/TriggerArea.h"

#include "engine/Engine.h"
#include "engine/RectTransform.h"

namespace engine {

void TriggerArea::OnActivate() {
    // Ids start at 1, so 0 marks an area that was not activated.
    static std::uint64_t sNextId = 1; // main thread only
    mId = sNextId++;
    GetEngine().RegisterTrigger(*this);
}

void TriggerArea::SetSize(Vec2 size) {
    if (!SameBits(size, mSize)) {
        mSize = size;
        Changed();
    }
}

void TriggerArea::SetOffset(Vec2 offset) {
    if (!SameBits(offset, mOffset)) {
        mOffset = offset;
        Changed();
    }
}

void TriggerArea::SetStatic(bool fixed) {
    if (fixed != mStatic) {
        mStatic = fixed;
        Changed();
    }
}

void TriggerArea::Changed() {
    // An area without a record is not reported, since registering it queues it anyway; a flagged
    // one is already waiting.
    if (!mFlagged && mRecord != ~std::uint32_t{0}) {
        GetEngine().NoteTriggerChanged(*this);
    }
}

Rect TriggerArea::WorldRect() const {
    const RectTransform& transform = Transform();
    const Vec2 size = SizeOn(transform);
    const std::uint64_t generation = transform.WorldGeneration();
    // The resolved size is compared, not mSize, so an area that borrows its object's rectangle
    // follows that too.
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
