#pragma once

#include <algorithm>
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
    static float Evaluate(const Curve& curve, float seconds, std::size_t& cursor) {
        const std::size_t count = curve.size();
        if (count == 0) {
            return 0.0f;
        }
        const std::pair<float, float>* keys = curve.data();
        // Before the first key, after the last, or at no time at all (a damaged speed): an end key.
        if (!(seconds > keys[0].first)) {
            return keys[0].second;
        }
        if (seconds >= keys[count - 1].first) {
            return keys[count - 1].second;
        }
        // The first key after `seconds`. Playback moves forward by a frame's time, which may pass
        // a few keys of a dense curve: look a few keys on from the cursor before searching them
        // all. (`seconds` lies strictly inside the keyed range here, so such a key exists.)
        if (cursor < count && keys[cursor].first <= seconds) {
            const std::size_t last = std::min(count, cursor + 5);
            for (std::size_t i = cursor + 1; i < last; ++i) {
                if (seconds < keys[i].first) {
                    cursor = i - 1;
                    return Interpolate(keys[i - 1], keys[i], seconds);
                }
            }
        }
        return Search(curve, seconds, cursor);
    }

private:
    /// Between two keys, linearly.
    static float Interpolate(const std::pair<float, float>& before, const std::pair<float, float>& after,
                             float seconds) {
        const float span = after.first - before.first;
        const float t = span > 0.0f ? (seconds - before.first) / span : 0.0f;
        return before.second + (after.second - before.second) * t;
    }
    /// The keys around `seconds` found by a search of the whole curve.
    static float Search(const Curve& curve, float seconds, std::size_t& cursor);

    std::string mPath;
    float mLength = 1.0f;
    bool mLoop = true;
    std::vector<std::pair<eProperty, Curve>> mCurves;
};

} // namespace engine
