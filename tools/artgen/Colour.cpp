/*
 * Does the colour arithmetic on unclamped doubles; only Str clamps and rounds to 8 bits, so
 * chained mixes are not rounded on the way.
 */
#include "Colour.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace artgen {

namespace {
constexpr unsigned cShadeNavy = 0x1d2038; ///< what shade and outlines drift towards
}

Colour Colour::Hex(unsigned rgb) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0};
}

std::string Colour::Str() const {
    auto channel = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
    // Seven characters and the terminating null: the clamp holds every channel to two hex digits.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", channel(r), channel(g), channel(b));
    return text;
}

Colour Colour::Mix(Colour other, double t) const {
    return {r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t};
}

Colour Colour::Lighter(double t) const { return Mix({1.0, 1.0, 1.0}, t); }

Colour Colour::Darker(double t) const {
    // Multiplying keeps the hue; the navy mix stops dark colours from going flat black.
    const Colour scaled{r * (1.0 - t), g * (1.0 - t), b * (1.0 - t)};
    // For t = 0.4 each channel is scaled to 0.6 of itself, then moved 0.14 of the way to navy.
    return scaled.Mix(Hex(cShadeNavy), t * 0.35);
}

Colour Colour::Outline() const { return Darker(Luminance() > 0.75 ? 0.42 : 0.48); }

double Colour::Luminance() const { return 0.2126 * r + 0.7152 * g + 0.0722 * b; }

} // namespace artgen
