#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

#include <cstdint>

namespace engine {

/// A 2D trigger area. Once a frame the engine compares every pair of active areas; when two
/// start or stop overlapping, both objects' components get OnTriggerEnter / OnTriggerLeave with
/// the other area. The other object's tag tells what was met.
class TriggerArea : public Component {
public:
    /// Size in local units; zero means the object's rectangle.
    Vec2 Size() const { return mSize; }
    void SetSize(Vec2 size);
    /// Centre of the area relative to the object's centre, in local units.
    Vec2 Offset() const { return mOffset; }
    void SetOffset(Vec2 offset);
    /// Areas that never move (slot markers, the start area) are not compared with each other.
    bool IsStatic() const { return mStatic; }
    void SetStatic(bool fixed);

    /// The area on screen; cached while the transform, its size and the fields above stay put.
    Rect WorldRect() const;
    std::uint64_t Id() const { return mId; }

protected:
    void OnActivate() override;

private:
    friend class Engine;
    friend class RectTransform;
    friend class TriggerContacts;
    /// Tells the engine to look at this area again in the next trigger pass: it may have moved,
    /// changed or come or gone. An area the engine is not told about keeps its contacts.
    void Changed();
    /// The size measured on the object's transform: the area's own, or the object's rectangle
    /// when it has none.
    Vec2 SizeOn(const RectTransform& transform) const {
        return (mSize.x > 0.0f && mSize.y > 0.0f) ? mSize : transform.Size();
    }

    Vec2 mSize;
    Vec2 mOffset;
    bool mStatic = false;
    std::uint64_t mId = 0;
    std::uint32_t mRecord = ~std::uint32_t{0}; ///< its place in the engine's list, once registered
    bool mFlagged = false;                     ///< waiting on the engine's list of changed areas
    TriggerArea* mNextOnObject = nullptr;      ///< the next area on the same object
    mutable Rect mRect;
    mutable Vec2 mRectSize;
    mutable Vec2 mRectOffset;
    mutable std::uint64_t mRectGeneration = 0;
    mutable bool mRectKnown = false;
};

} // namespace engine
