#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace engine {

/// A point or offset in reference units: 1080 x 1920 screen, origin at the centre, x right, y up.
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
};

/// A position with depth; z only orders nothing and is kept because layouts set it.
struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 xy() const { return {x, y}; }
};

/// The bits of a float (what std::bit_cast gives, which the browser build's library lacks).
inline std::uint32_t FloatBits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

/// `pick ? a : b` through the bits, which compilers do not turn into a branch (a choice that
/// follows the data is guessed wrong often).
inline float Choose(bool pick, float a, float b) {
    const std::uint32_t mask = 0u - static_cast<std::uint32_t>(pick);
    const std::uint32_t bits = (FloatBits(a) & mask) | (FloatBits(b) & ~mask);
    float chosen = 0.0f;
    std::memcpy(&chosen, &bits, sizeof chosen);
    return chosen;
}

/// Bit-for-bit equality, which a cache needs where == would not do: -0 and 0 are different
/// writes, and a value that is no number equals itself.
inline bool SameBits(float a, float b) { return FloatBits(a) == FloatBits(b); }
// All the lanes compared before one answer (`&`, not `&&`): which lane changed follows the
// data, and a branch on each would guess wrong often.
inline bool SameBits(Vec2 a, Vec2 b) { return SameBits(a.x, b.x) & SameBits(a.y, b.y); }
inline bool SameBits(Vec3 a, Vec3 b) { return SameBits(a.x, b.x) & SameBits(a.y, b.y) & SameBits(a.z, b.z); }

/// A display colour (the byte values over 255, no gamma applied) with straight alpha, each channel 0..1.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr bool operator==(const Color&) const = default;
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    /// From 0xRRGGBB and an alpha.
    static constexpr Color Hex(unsigned rgb, float alpha = 1.0f) {
        return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
    }
};

/// Axis-aligned rectangle given by its centre and full size.
struct Rect {
    Vec2 center;
    Vec2 size;

    constexpr float Left() const { return center.x - size.x * 0.5f; }
    constexpr float Right() const { return center.x + size.x * 0.5f; }
    constexpr float Bottom() const { return center.y - size.y * 0.5f; }
    constexpr float Top() const { return center.y + size.y * 0.5f; }
    constexpr bool Contains(Vec2 p) const { return p.x >= Left() && p.x <= Right() && p.y >= Bottom() && p.y <= Top(); }
    constexpr bool Overlaps(const Rect& o) const {
        return Left() < o.Right() && o.Left() < Right() && Bottom() < o.Top() && o.Bottom() < Top();
    }
    constexpr bool operator==(const Rect&) const = default;
};

inline float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }

/// std::fmod(t, length), bit for bit, without the library call for the common case (t not
/// negative, a positive length, fewer than 2^24 whole lengths). The quotient of two floats is
/// either a whole number n or at least 2^-24 away from one, and computed in double precision it
/// is off by less than n * 2^-53, so its floor is the true one; the floor's product with the
/// length and the difference are then exact in double precision. Everything else goes to
/// std::fmod. (The quotient is not negative and under 2^25 here, so dropping its fraction
/// through an integer is its floor, without the call.)
inline float FloatMod(float t, float length) {
    if (t >= 0.0f && length > 0.0f && t < 16777216.0f * length) {
        if (t < length) {
            return t;
        }
        const double step = length;
        const double whole = static_cast<double>(static_cast<std::int64_t>(t / step));
        return static_cast<float>(t - whole * step);
    }
    return std::fmod(t, length);
}

/// Interpolation with the factor clamped to 0..1, as animations expect.
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline Vec2 Lerp(Vec2 a, Vec2 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)}; }
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)}; }

/// Rotates v by degrees counter-clockwise (y up).
inline Vec2 Rotate(Vec2 v, float degrees) {
    // No turn (+0, what nearly every transform has, or -0, what undoing it gives) skips the
    // library calls; cos(±0) is exactly 1 and sin(±0) the same zero, so the sums below come out
    // the same bits either way.
    const bool none = (FloatBits(degrees) & 0x7FFFFFFFu) == 0;
    const float r = degrees * 3.14159265358979f / 180.0f;
    const float c = none ? 1.0f : std::cos(r);
    const float s = none ? degrees : std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

} // namespace engine
