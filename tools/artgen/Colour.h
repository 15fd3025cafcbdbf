#pragma once

#include <string>

namespace artgen {

/// An opaque sRGB colour, each channel 0..1. Shading in the art is done by mixing towards white
/// (light from above) and towards a deep navy (shade and outlines) so every sprite shares one mood.
struct Colour {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;

    /// From 0xRRGGBB.
    static Colour Hex(unsigned rgb);
    /// "#rrggbb", the form every SVG renderer understands.
    std::string Str() const;
    /// Linear mix: t = 0 gives this colour, t = 1 gives other.
    Colour Mix(Colour other, double t) const;
    /// Towards white by t (0..1).
    Colour Lighter(double t) const;
    /// Towards a deep warm navy by t (0..1); keeps shadows coloured instead of grey.
    Colour Darker(double t) const;
    /// The soft outline drawn around a shape filled with this colour.
    Colour Outline() const;
    /// Perceived brightness 0..1 (Rec. 709 weights on the stored values).
    double Luminance() const;
    bool operator==(const Colour&) const = default;
};

} // namespace artgen
