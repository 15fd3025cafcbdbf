/*
 * Builds keyframe clips from JSON text and finds where a time falls among a curve's keys. Parse
 * checks each curve, files it in property order, then derives the property index and the two flags
 * that let Animator share one lookup or skip repeated work. A failed check discards the half-built
 * clip. During playback, Locate tries keys near the cursor and falls back to Search here.
 */
#include "engine/AnimationClip.h"

#include "engine/Math.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>

namespace engine {

std::optional<AnimationClip> AnimationClip::Parse(const std::string& path, const std::string& json,
                                                  std::string& error) {
    static const std::map<std::string, eProperty> cNames = {{"x", eProperty::X},
                                                            {"y", eProperty::Y},
                                                            {"rotation", eProperty::ROTATION},
                                                            {"scaleX", eProperty::SCALE_X},
                                                            {"scaleY", eProperty::SCALE_Y}};
    const auto doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    AnimationClip clip;
    clip.mPath = path;
    clip.mLength = doc.value("length", 1.0f);
    clip.mLoop = doc.value("loop", true);
    // Animator divides by the length and wraps its clock with it, so zero must not pass; the
    // negated test would also reject NaN.
    if (!(clip.mLength > 0.0f)) {
        error = "length must be above 0";
        return std::nullopt;
    }
    const auto curves = doc.find("curves");
    if (curves == doc.end() || !curves->is_object()) {
        error = "missing \"curves\" object";
        return std::nullopt;
    }
    for (const auto& [name, keys] : curves->items()) {
        const auto property = cNames.find(name);
        if (property == cNames.end()) {
            error = "unknown curve \"" + name + "\"";
            return std::nullopt;
        }
        Curve curve;
        for (const auto& key : keys) {
            if (!key.is_array() || key.size() != 2 || !key[0].is_number() || !key[1].is_number()) {
                error = "curve \"" + name + "\" needs [time, value] pairs";
                return std::nullopt;
            }
            curve.emplace_back(key[0].get<float>(), key[1].get<float>());
        }
        // Locate and Search rely on sorted times. Equal neighbours pass and make a jump: with keys
        // at 0, 0.5, 0.5 and 1, time 0.5 reads the later of the pair.
        if (curve.empty() || !std::is_sorted(curve.begin(), curve.end(),
                                             [](const auto& a, const auto& b) { return a.first < b.first; })) {
            error = "curve \"" + name + "\" is empty or its times do not rise";
            return std::nullopt;
        }
        // The JSON library hands names over alphabetically, rotation before x, so each curve is
        // inserted at its enum position.
        const auto at = std::lower_bound(clip.mCurves.begin(), clip.mCurves.end(), property->second,
                                         [](const auto& entry, eProperty p) { return entry.first < p; });
        if (at != clip.mCurves.end() && at->first == property->second) {
            at->second = std::move(curve);
        } else {
            clip.mCurves.emplace(at, property->second, std::move(curve));
        }
    }
    // Must follow the last insertion, which can shift indices. With only y and rotation, Y gets 0,
    // ROTATION 1, and the rest stay -1.
    for (std::size_t i = 0; i < clip.mCurves.size(); ++i) {
        clip.mByProperty[static_cast<std::size_t>(clip.mCurves[i].first)] = static_cast<int>(i);
    }
    // Key counts must match too. A clip without curves also counts as shared, so check for that
    // before taking its first curve.
    clip.mSharedTimes = std::all_of(clip.mCurves.begin(), clip.mCurves.end(), [&](const auto& entry) {
        const Curve& first = clip.mCurves.front().second;
        return std::equal(entry.second.begin(), entry.second.end(), first.begin(), first.end(),
                          [](const auto& a, const auto& b) { return SameBits(a.first, b.first); });
    });
    // Between two equal keys the interpolation gives the same bits back for a finite value,
    // except -0, which comes out as +0.
    clip.mConstant = std::all_of(clip.mCurves.begin(), clip.mCurves.end(), [](const auto& entry) {
        const Curve& curve = entry.second;
        const float value = curve.empty() ? 0.0f : curve.front().second;
        return std::isfinite(value) && !std::signbit(value) &&
               std::all_of(curve.begin(), curve.end(), [&](const auto& key) { return SameBits(key.second, value); });
    });
    return clip;
}

float AnimationClip::Evaluate(const Curve& curve, float seconds) {
    std::size_t cursor = 0;
    return Evaluate(curve, seconds, cursor);
}

// Needs a time from the first key up to but not including the last, which Locate ensures;
// otherwise `after - 1` would wrap or `after` would index past the end. With times 0, 0.5, 1 and
// 2, 1.5 gives `after` 3, cursor 2 and fraction 0.5.
AnimationClip::Place AnimationClip::Search(const Curve& curve, float seconds, std::size_t& cursor) {
    const auto next =
        std::upper_bound(curve.begin(), curve.end(), seconds, [](float t, const auto& key) { return t < key.first; });
    const auto after = static_cast<std::size_t>(next - curve.begin());
    cursor = after - 1;
    return Between(curve.data(), after, seconds);
}

} // namespace engine
