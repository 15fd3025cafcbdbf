#include "engine/Math.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <utility>
#include <vector>

namespace {

// The looping animator's clock goes through FloatMod every frame; a result one bit off would move
// every train of a long session off its recorded path, so it must equal std::fmod exactly.
void ExpectSameAsFmod(float t, float length) {
    const float expected = std::fmod(t, length);
    const float actual = engine::FloatMod(t, length);
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(actual)) << t << " mod " << length;
        return;
    }
    EXPECT_EQ(std::bit_cast<std::uint32_t>(expected), std::bit_cast<std::uint32_t>(actual))
        << t << " mod " << length << ": " << expected << " against " << actual;
}

TEST(FloatModTest, EqualsFmodBitForBit) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float tiny = std::numeric_limits<float>::denorm_min();
    const std::vector<std::pair<float, float>> edges = {
        {0.0f, 2.5f},        {-0.0f, 2.5f},        {2.5f, 2.5f},      {5.0f, 2.5f},       {7.5f, 2.5f},
        {2.4999999f, 2.5f},  {2.5000002f, 2.5f},   {-3.0f, 2.5f},     {3.0f, -2.5f},      {3.0f, 0.0f},
        {inf, 2.5f},         {3.0f, inf},          {nan, 2.5f},       {3.0f, nan},        {1.0f, tiny},
        {tiny, 1.0f},        {4.1943e7f, 2.4666f}, {4.1e7f, 2.4666f}, {1e30f, 1e-10f},    {16777215.0f, 1.0f},
        {16777216.0f, 1.0f}, {0.1f, 0.1f},         {0.3f, 0.1f},      {1.0f, 1.0f / 3.0f}};
    for (const auto& [t, length] : edges) {
        ExpectSameAsFmod(t, length);
    }
    // Clocks of every size against lap and loop lengths of every size.
    std::mt19937 random(11);
    std::uniform_real_distribution<float> exponent(-12.0f, 26.0f);
    std::uniform_real_distribution<float> mantissa(1.0f, 2.0f);
    for (int i = 0; i < 200000; ++i) {
        const float t = std::ldexp(mantissa(random), static_cast<int>(exponent(random)));
        const float length = std::ldexp(mantissa(random), static_cast<int>(exponent(random)) / 3);
        ExpectSameAsFmod(t, length);
        // Whole multiples and their neighbours, where a quotient rounded one off shows.
        const float multiple = std::floor(t / length) * length;
        ExpectSameAsFmod(multiple, length);
        ExpectSameAsFmod(std::nextafter(multiple, 0.0f), length);
        ExpectSameAsFmod(std::nextafter(multiple, inf), length);
    }
}

} // namespace
