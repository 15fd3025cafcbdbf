#include "NoiseSource.h"

namespace sfxgen {

namespace {
// Xorshift has a fixed point at zero; any non-zero state works, this one is just memorable.
constexpr std::uint32_t cZeroSeedReplacement = 0x9E3779B9u;
} // namespace

NoiseSource::NoiseSource(std::uint32_t seed) : mState(seed == 0u ? cZeroSeedReplacement : seed) {}

double NoiseSource::Next() {
    mState ^= mState << 13;
    mState ^= mState >> 17;
    mState ^= mState << 5;
    // The top 24 bits map exactly onto a double in [0, 1).
    const double unit = static_cast<double>(mState >> 8) / 16777216.0;
    return unit * 2.0 - 1.0;
}

} // namespace sfxgen
