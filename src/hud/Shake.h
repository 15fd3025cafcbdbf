#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class SceneObject;
} // namespace engine

/// A short side-to-side shake of a control that refused a tap (a price the coins do not cover):
/// the object swings about its place, less and less, and stands exactly where it was after
/// cFrames game ticks. A new shake while one runs starts again from the same place.
class Shake : public engine::Component {
public:
    static constexpr int cFrames = 24;           ///< game ticks the shake lasts
    static constexpr float cAmplitude = 16.0f;   ///< the first swing, reference units
    static constexpr float cSwingsFrames = 6.0f; ///< game ticks of one swing there and back

    /// Shakes `target` (its shake component made on the first call).
    static void Play(engine::SceneObject& target);
    /// Whether `target` is shaking now.
    static bool IsShaking(const engine::SceneObject& target);

protected:
    void OnFrame() override;

private:
    void Start();

    engine::Vec2 mHome;   ///< the place it swings about and returns to
    int mFrame = cFrames; ///< ticks shaken so far; cFrames: standing still
};
