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

TEST(FloatAtLeastTest, AFloatPassesItExactlyWhenItPassesTheDoubleBound) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double largest = std::numeric_limits<float>::max();
    const float finf = std::numeric_limits<float>::infinity();
    std::vector<float> floats = {0.0f, -0.0f, 1.0f, -1.0f, 0.1f, -0.1f, 1e-45f, -1e-45f, 3.4028235e38f, -3.4028235e38f,
                                 finf, -finf, 16777217.0f, -200.00002f, 199.99998f};
    std::vector<double> bounds = {0.0, -0.0, 1.0, 0.1, -0.1, 1e-46, -1e-46, largest, -largest, largest * 1.5,
                                  -largest * 1.5, inf, -inf, nan, 1.0 + 0x1p-40, -200.0 - 0x1p-30, 199.99998 - 1e-12};
    std::mt19937 random(5);
    for (int i = 0; i < 2000; ++i) {
        const double bound = std::uniform_real_distribution<double>(-500.0, 500.0)(random);
        bounds.push_back(bound);
        floats.push_back(static_cast<float>(bound));
        floats.push_back(std::nextafter(static_cast<float>(bound), finf));
        floats.push_back(std::nextafter(static_cast<float>(bound), -finf));
    }
    for (const double bound : bounds) {
        const float at = engine::FloatAtLeast(bound);
        for (const float b : floats) {
            ASSERT_EQ(b >= at, static_cast<double>(b) >= bound) << b << " against " << bound;
        }
    }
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
