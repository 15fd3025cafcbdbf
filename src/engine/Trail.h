#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

#include <deque>
#include <memory>

namespace engine {

struct Material;

/// A ribbon left behind by a moving object: it remembers where the object was over the last
/// mTime seconds and draws a strip through those points, narrowing and changing colour with age.
/// Widths are in the object's own units, so the object's scale sets the on-screen width.
class Trail : public Component {
public:
    float mTime = 0.5f; ///< seconds a point of the ribbon stays
    float mStartWidth = 1.0f;
    float mEndWidth = 0.0f;
    Color mStartColor;
    Color mEndColor;
    std::shared_ptr<const Material> mMaterial;

    int PointCount() const { return static_cast<int>(mPoints.size()); }
    void Clear() { mPoints.clear(); }

protected:
    void Advance(float seconds) override;
    void Draw(RenderList& frame) const override;

private:
    struct Point {
        Vec2 mPosition;
        float mAge = 0.0f;
    };
    std::deque<Point> mPoints; ///< newest first
};

} // namespace engine
