#pragma once

#include <cstdint>

namespace sfxgen {

/// White noise from a 32-bit xorshift generator. The sequence depends only on the seed, so every
/// render of a sound is bit-identical on every machine (the library distributions are not portable).
class NoiseSource {
public:
    explicit NoiseSource(std::uint32_t seed = 1u);

    /// The next sample, uniform in [-1, 1).
    double Next();

private:
    std::uint32_t mState;
};

} // namespace sfxgen
