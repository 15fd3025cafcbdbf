// Curves read with a cursor, and a turn of nothing, must give exactly what the plain computation
// gives: the animators and transforms use these shortcuts every frame, and a result one bit off
// would move a recorded game off its path.

#include "engine/AnimationClip.h"
#include "engine/Math.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

using engine::AnimationClip;

namespace {

/// The value at `seconds` found the plain way: the first key after it, then interpolation.
float Searched(const AnimationClip::Curve& curve, float seconds) {
    if (seconds <= curve.front().first) {
        return curve.front().second;
    }
    if (seconds >= curve.back().first) {
        return curve.back().second;
    }
    const auto next =
        std::upper_bound(curve.begin(), curve.end(), seconds, [](float t, const auto& key) { return t < key.first; });
    const auto prev = next - 1;
    const float span = next->first - prev->first;
    const float t = span > 0.0f ? (seconds - prev->first) / span : 0.0f;
    return prev->second + (next->second - prev->second) * t;
}

std::uint32_t Bits(float value) { return std::bit_cast<std::uint32_t>(value); }

} // namespace

TEST(AnimationClipTest, ReadingWithACursorGivesWhatASearchGives) {
    // Dense keys with two keys at one time (a jump), as a lap curve has.
    AnimationClip::Curve curve;
    for (int i = 0; i < 150; ++i) {
        const float time = static_cast<float>(i) / 149.0f * 2.4666f;
        curve.emplace_back(time, std::sin(static_cast<float>(i) * 0.1f) * 400.0f);
        if (i == 70) {
            curve.emplace_back(time, -123.0f);
        }
    }
    std::mt19937 random(7);
    std::size_t cursor = 0;
    float seconds = 0.0f;
    for (int step = 0; step < 20000; ++step) {
        const int kind = std::uniform_int_distribution<int>(0, 9)(random);
        if (kind < 7) {
            seconds += 1.0f / 60.0f; // a frame of play
        } else if (kind == 7) {
            seconds = std::uniform_real_distribution<float>(-0.5f, 3.0f)(random); // a jump either way
        } else if (kind == 8) {
            seconds = curve[70].first; // exactly on the doubled key
        } else {
            seconds = std::fmod(seconds, 2.4666f); // a loop starting again
        }
        ASSERT_EQ(Bits(AnimationClip::Evaluate(curve, seconds, cursor)), Bits(Searched(curve, seconds)))
            << "at " << seconds << " (step " << step << ")";
    }
}

TEST(AnimationClipTest, CurvesKeyedTogetherShareOnePlace) {
    // A lap: x, y and the turn keyed at the same 60 times, one of them doubled.
    std::string keysX, keysY, keysTurn;
    for (int i = 0; i < 60; ++i) {
        const int at = i == 31 ? 30 : i;
        const std::string time = std::to_string(static_cast<float>(at) / 59.0f * 1.7f);
        const std::string sep = i == 0 ? "" : ",";
        keysX += sep + "[" + time + "," + std::to_string(std::sin(i * 0.2f) * 380.0f) + "]";
        keysY += sep + "[" + time + "," + std::to_string(std::cos(i * 0.2f) * 520.0f) + "]";
        keysTurn += sep + "[" + time + "," + std::to_string(i < 20 ? 0.0f : i * 6.0f) + "]";
    }
    std::string error;
    const auto clip = AnimationClip::Parse("lap",
                                           R"({"length": 1.7, "curves": {"x": [)" + keysX + R"(], "y": [)" + keysY +
                                               R"(], "rotation": [)" + keysTurn + "]}}",
                                           error);
    ASSERT_TRUE(clip) << error;
    ASSERT_TRUE(clip->SharedTimes());
    for (const auto& [property, curve] : clip->Curves()) {
        EXPECT_EQ(clip->CurveOf(property), &curve);
    }
    EXPECT_EQ(clip->CurveOf(AnimationClip::eProperty::SCALE_X), nullptr) << "a property the clip leaves alone";
    const AnimationClip copy = *clip;
    EXPECT_EQ(copy.CurveOf(AnimationClip::eProperty::Y), &copy.Curves()[1].second) << "a copy reads its own curves";
    std::mt19937 random(11);
    std::size_t cursor = 0;
    float seconds = 0.0f;
    for (int step = 0; step < 5000; ++step) {
        seconds = std::uniform_int_distribution<int>(0, 9)(random) < 8
                      ? seconds + 1.0f / 60.0f
                      : std::uniform_real_distribution<float>(-0.3f, 2.0f)(random);
        const AnimationClip::Place place = AnimationClip::Locate(clip->Curves().front().second, seconds, cursor);
        for (const auto& [property, curve] : clip->Curves()) {
            ASSERT_EQ(Bits(AnimationClip::ValueAt(curve, place)), Bits(Searched(curve, seconds)))
                << "curve " << static_cast<int>(property) << " at " << seconds;
            if (place.after > 0 && place.after < curve.size()) {
                ASSERT_EQ(Bits(AnimationClip::ValueBetween(curve, place)), Bits(Searched(curve, seconds)));
            }
        }
    }

    // One key of one curve at another time: each curve is then read on its own.
    for (const char* other : {R"([[0, 1], [0.6, 2]])", R"([[0, 1], [0.5, 2], [0.9, 3]])"}) {
        const auto apart = AnimationClip::Parse(
            "apart", std::string(R"({"curves": {"x": [[0, 1], [0.5, 2]], "y": )") + other + "}}", error);
        ASSERT_TRUE(apart) << error;
        EXPECT_FALSE(apart->SharedTimes()) << other;
    }
}

TEST(AnimationClipTest, NoTimeOrNoKeysGiveAnEndValue) {
    const AnimationClip::Curve curve = {{0.0f, 5.0f}, {1.0f, 9.0f}};
    std::size_t cursor = 1;
    EXPECT_EQ(AnimationClip::Evaluate(curve, std::numeric_limits<float>::quiet_NaN(), cursor), 5.0f)
        << "a clock that is no number (a damaged speed) shows the first key";
    EXPECT_EQ(AnimationClip::Evaluate(curve, std::numeric_limits<float>::infinity(), cursor), 9.0f);
    EXPECT_EQ(AnimationClip::Evaluate({}, 0.5f, cursor), 0.0f);
}

TEST(RotateTest, NoTurnGivesTheLibrarysBits) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const engine::Vec2 v :
         {engine::Vec2{3.5f, -2.25f}, engine::Vec2{-0.0f, 0.0f}, engine::Vec2{0.0f, -0.0f}, engine::Vec2{-0.0f, -0.0f},
          engine::Vec2{inf, 1.0f}, engine::Vec2{1.0f, -inf}, engine::Vec2{nan, 2.0f}, engine::Vec2{1e30f, -1e-30f}}) {
        for (const float degrees : {0.0f, -0.0f}) {
            const float r = degrees * 3.14159265358979f / 180.0f;
            const float c = std::cos(r);
            const float s = std::sin(r);
            const engine::Vec2 expected{v.x * c - v.y * s, v.x * s + v.y * c};
            const engine::Vec2 turned = engine::Rotate(v, degrees);
            EXPECT_TRUE(engine::SameBits(turned, expected) || (std::isnan(expected.x) && std::isnan(turned.x)))
                << v.x << "," << v.y << " by " << degrees;
        }
    }
}
