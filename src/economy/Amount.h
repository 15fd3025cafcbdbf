#pragma once

#include <cstdint>
#include <limits>

/// Coin arithmetic that never wraps: a sum or product past the largest amount stays at the
/// largest amount, so a huge income can never turn a fortune into nothing.
inline std::uint64_t SaturatingAdd(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t sum = a + b;
    return sum < a ? std::numeric_limits<std::uint64_t>::max() : sum;
}

inline std::uint64_t SaturatingMul(std::uint64_t a, std::uint64_t b) {
    if (a != 0 && b > std::numeric_limits<std::uint64_t>::max() / a) {
        return std::numeric_limits<std::uint64_t>::max();
    }
    return a * b;
}

/// A non-negative double truncated toward zero to an amount, saturating above the largest one.
inline std::uint64_t TruncateToAmount(double value) {
    if (!(value > 0.0)) {
        return 0;
    }
    if (value >= 18446744073709551615.0) {
        return std::numeric_limits<std::uint64_t>::max();
    }
    return static_cast<std::uint64_t>(value);
}
