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
    Vec2 mSize;
    /// Centre of the area relative to the object's centre, in local units.
    Vec2 mOffset;
    /// Areas that never move (slot markers, the start area) are not compared with each other.
    bool mStatic = false;

    /// The area on screen; cached while the transform, its size and the fields above stay put.
    Rect WorldRect() const;
    std::uint64_t Id() const { return mId; }

protected:
    void OnActivate() override;

private:
    friend class Engine;
    std::uint64_t mId = 0;
    mutable Rect mRect;
    mutable Vec2 mRectSize;
    mutable Vec2 mRectOffset;
    mutable std::uint64_t mRectGeneration = 0;
    mutable bool mRectKnown = false;
};

} // namespace engine
