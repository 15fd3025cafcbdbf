#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

/// A keyframed animation of a transform, stored as JSON:
///   {"length": 1.0, "loop": true,
///    "curves": {"x": [[0, -380], [0.5, 380]], "y": [...], "rotation": [...], "scaleX": [...], "scaleY": [...]}}
/// Times are seconds at playback rate 1; values interpolate linearly between keys.
class AnimationClip {
public:
    enum class eProperty { X, Y, ROTATION, SCALE_X, SCALE_Y };
    using Curve = std::vector<std::pair<float, float>>; ///< (time in seconds, value), times rising

    /// Parses the JSON text; empty with a reason in `error` when it is malformed.
    static std::optional<AnimationClip> Parse(const std::string& path, const std::string& json, std::string& error);

    const std::string& Path() const { return mPath; }
    float Length() const { return mLength; }
    bool Loops() const { return mLoop; }
    /// The curves in property order, one per property at most.
    const std::vector<std::pair<eProperty, Curve>>& Curves() const { return mCurves; }
    /// Value of a curve at `seconds` into the clip; the first or last key outside the keyed range.
    static float Evaluate(const Curve& curve, float seconds);
    /// The same, starting the search for the keys around `seconds` at `cursor` (a key index the
    /// caller keeps between calls, 0 at first): playback moves on by a little each frame, so the
    /// keys are nearly always the ones of the last call.
    static float Evaluate(const Curve& curve, float seconds, std::size_t& cursor);

private:
    std::string mPath;
    float mLength = 1.0f;
    bool mLoop = true;
    std::vector<std::pair<eProperty, Curve>> mCurves;
};

} // namespace engine
