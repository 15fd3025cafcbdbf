#include "Shapes.h"

#include "Text.h"

#include <cmath>

namespace artgen::shapes {

namespace {
constexpr double cPi = 3.14159265358979323846;
}

Poly Star(double cx, double cy, double outer, double inner, int points) {
    Poly poly;
    for (int i = 0; i < points * 2; ++i) {
        const double a = -cPi / 2 + i * cPi / points;
        const double r = i % 2 == 0 ? outer : inner;
        poly.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return poly;
}

std::string TwinkleData(double cx, double cy, double r) {
    // Quadratic curves pulled to the centre give the pinched sides of a sparkle.
    return Cat("M", cx, " ", cy - r, " Q", cx, " ", cy, " ", cx + r, " ", cy, " Q", cx, " ", cy, " ", cx, " ", cy + r,
               " Q", cx, " ", cy, " ", cx - r, " ", cy, " Q", cx, " ", cy, " ", cx, " ", cy - r, "Z");
}

void Sparkle(Svg &svg, double cx, double cy, double r, Colour tint, double opacity) {
    Glow(svg, cx, cy, r * 0.9, r * 0.9, tint, 0.55 * opacity);
    svg.Path(TwinkleData(cx, cy, r), Paint::Fill(tint.Lighter(0.55), opacity));
    svg.Path(TwinkleData(cx, cy, r * 0.55), Paint::Fill(Colour::Hex(0xffffff), opacity));
}

void Glow(Svg &svg, double cx, double cy, double rx, double ry, Colour colour, double opacity) {
    // The gradient is circular, so squash it with a scale transform for an elliptic glow.
    const double sy = ry / rx;
    svg.BeginGroup(Cat("translate(", cx, " ", cy, ") scale(1 ", sy, ")"));
    const std::string g =
        svg.Radial(0, 0, rx, {{0.0, colour, opacity}, {0.45, colour, opacity * 0.45}, {1.0, colour, 0.0}});
    svg.Circle(0, 0, rx, Paint::Fill(g));
    svg.EndGroup();
}

double Random::Next() {
    // xorshift32: tiny, fast and the same on every platform.
    mState ^= mState << 13;
    mState ^= mState >> 17;
    mState ^= mState << 5;
    return (mState & 0xffffff) / static_cast<double>(0x1000000);
}

} // namespace artgen::shapes
