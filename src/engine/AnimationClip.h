#pragma once

#include <algorithm>
#include <array>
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
    /// True when every curve has the same key times (a path's x, y and turn keyed together):
    /// one place found among the keys serves them all.
    bool SharedTimes() const { return mSharedTimes; }
    /// True when no curve changes its value (each keeps one value, bit for bit, at every key):
    /// the clip shows the same at every time.
    bool Constant() const { return mConstant; }
    /// The curve of a property, or null when the clip does not animate it.
    const Curve* CurveOf(eProperty property) const {
        const int at = mByProperty[static_cast<std::size_t>(property)];
        return at < 0 ? nullptr : &mCurves[static_cast<std::size_t>(at)].second;
    }

    /// Where a time falls among a curve's keys: between the keys `after - 1` and `after`, at
    /// `fraction` of the way, or on an end key (`after` 0 for the first, the key count for the
    /// last). Curves with the same key times have the same places.
    struct Place {
        std::size_t after = 0;
        float fraction = 0.0f;
    };
    /// Value of a curve at `seconds` into the clip; the first or last key outside the keyed range.
    static float Evaluate(const Curve& curve, float seconds);
    /// The same, starting the search for the keys around `seconds` at `cursor` (a key index the
    /// caller keeps between calls, 0 at first): playback moves on by a little each frame, so the
    /// keys are nearly always the ones of the last call.
    static float Evaluate(const Curve& curve, float seconds, std::size_t& cursor) {
        return ValueAt(curve, Locate(curve, seconds, cursor));
    }
    /// The place of `seconds` among the curve's keys, searched from `cursor` as Evaluate does.
    static Place Locate(const Curve& curve, float seconds, std::size_t& cursor) {
        const std::size_t count = curve.size();
        if (count == 0) {
            return {};
        }
        const std::pair<float, float>* keys = curve.data();
        // Before the first key, after the last, or at no time at all (a damaged speed): an end key.
        if (!(seconds > keys[0].first)) {
            return {0, 0.0f};
        }
        if (seconds >= keys[count - 1].first) {
            return {count, 0.0f};
        }
        // The first key after `seconds`. Playback moves forward by a frame's time, which may pass
        // a few keys of a dense curve: look a few keys on from the cursor before searching them
        // all. (`seconds` lies strictly inside the keyed range here, so such a key exists.)
        if (cursor < count && keys[cursor].first <= seconds) {
            // Nearly always the keys of the last call or the next ones: one step on, taken or not
            // by the comparison without a branch on it. (keys[cursor] <= seconds < the last
            // key, so cursor + 1 is a key, and cursor + 2 one too when the step is taken.)
            const std::size_t next = cursor + 1 + (keys[cursor + 1].first <= seconds ? 1 : 0);
            if (seconds < keys[next].first) {
                cursor = next - 1;
                return Between(keys, next, seconds);
            }
            const std::size_t last = std::min(count, cursor + 5);
            for (std::size_t i = cursor + 1; i < last; ++i) {
                if (seconds < keys[i].first) {
                    cursor = i - 1;
                    return Between(keys, i, seconds);
                }
            }
        }
        return Search(curve, seconds, cursor);
    }
    /// The curve's value at a place found by Locate on it or on a curve with its key times.
    static float ValueAt(const Curve& curve, Place place) {
        if (curve.empty()) {
            return 0.0f;
        }
        if (place.after == 0) {
            return curve.front().second;
        }
        if (place.after >= curve.size()) {
            return curve.back().second;
        }
        return ValueBetween(curve, place);
    }
    /// The same for a place between two keys (0 < place.after < the key count), unchecked: what
    /// curves with shared key times use once the place was checked on one of them.
    static float ValueBetween(const Curve& curve, Place place) {
        const float before = curve[place.after - 1].second;
        return before + (curve[place.after].second - before) * place.fraction;
    }

private:
    /// The place between the keys `after - 1` and `after`, linearly.
    static Place Between(const std::pair<float, float>* keys, std::size_t after, float seconds) {
        const float span = keys[after].first - keys[after - 1].first;
        return {after, span > 0.0f ? (seconds - keys[after - 1].first) / span : 0.0f};
    }
    /// The keys around `seconds` found by a search of the whole curve.
    static Place Search(const Curve& curve, float seconds, std::size_t& cursor);

    std::string mPath;
    float mLength = 1.0f;
    bool mLoop = true;
    bool mSharedTimes = false;
    bool mConstant = false;
    std::array<int, 5> mByProperty{-1, -1, -1, -1, -1}; ///< each property's place in mCurves, or -1
    std::vector<std::pair<eProperty, Curve>> mCurves;
};

} // namespace engine
