#pragma once

#include <cstdint>
#include <random>

namespace engine {

/// Seedable random numbers. The same seed gives the same sequence on every machine, because the
/// ranges are mapped by hand rather than through the library's distributions.
class Random {
public:
    explicit Random(std::uint32_t seed = 5489u) : mGenerator(seed) {}

    void Seed(std::uint32_t seed) { mGenerator.seed(seed); }
    /// A whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    /// A float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    /// A float in [0, 1].
    float Value();

private:
    std::mt19937 mGenerator;
};

} // namespace engine
