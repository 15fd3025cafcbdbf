/*
 * Supplies motifs that scale from a centre and radius or a canvas size. Star and TwinkleData only
 * return geometry, while the drawing functions add to the caller's Svg, Sparkle by combining Glow
 * with two twinkles. Random stands apart: its results depend only on the seed and the number of
 * earlier calls.
 */
#include "Shapes.h"

#include "Palette.h"
#include "Text.h"

#include <algorithm>
#include <cmath>

namespace artgen::shapes {

Poly Star(double cx, double cy, double outer, double inner, int points) {
    Poly poly;
    for (int i = 0; i < points * 2; ++i) {
        // Tips and notches alternate, half a point apart: 36 degrees for five points. Zero points
        // give an empty outline.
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

void Sparkle(Svg& svg, double cx, double cy, double r, Colour tint, double opacity) {
    // The glow goes first, so both twinkles stay crisp above it.
    Glow(svg, cx, cy, r * 0.9, r * 0.9, tint, 0.55 * opacity);
    svg.Path(TwinkleData(cx, cy, r), Paint::Fill(tint.Lighter(0.55), opacity));
    svg.Path(TwinkleData(cx, cy, r * 0.55), Paint::Fill(Colour::Hex(0xffffff), opacity));
}

void Glow(Svg& svg, double cx, double cy, double rx, double ry, Colour colour, double opacity) {
    // The gradient is circular, so squash it with a scale transform for an elliptic glow.
    const double sy = ry / rx;
    // Moving the origin to the centre first keeps the squash from shifting the glow. An rx of 20
    // and ry of 10 scale y by 0.5; rx must not be zero.
    svg.BeginGroup(Cat("translate(", cx, " ", cy, ") scale(1 ", sy, ")"));
    const std::string g =
        svg.Radial(0, 0, rx, {{0.0, colour, opacity}, {0.45, colour, opacity * 0.45}, {1.0, colour, 0.0}});
    svg.Circle(0, 0, rx, Paint::Fill(g));
    svg.EndGroup();
}

void RailCoin(Svg& svg, double cx, double cy, double r) {
    // Laid out on the 64 px coin (face centre 32,31, radius 28) and scaled; outlines thin out less than
    // the shapes so that small coins keep a visible edge.
    const double k = r / 28.0;
    // At r = 7, k is 0.25 but line is 0.5, so a 3 wide outline becomes 1.5, not 0.75.
    const double line = std::sqrt(k);
    const Colour gold = Colour::Hex(0xf2c23e);
    const Colour mark = Colour::Hex(0xb07414);
    const Colour shine = Colour::Hex(0xfff0b0);
    svg.Circle(cx, cy + 3 * k, r, Paint::Fill(Colour::Hex(0xc98a1e)));
    svg.Circle(cx, cy, r, svg.Shaded(gold, cy - r, cy + r, 3 * line, 1.4));
    svg.Circle(cx, cy, 21 * k,
               Paint::Fill(svg.TopLit(gold.Darker(0.08), cy - 21 * k, cy + 21 * k, 1.4))
                   .Stroked(Colour::Hex(0xd19a22), 2 * line));
    for (double dy : {-9.0, 0.0, 9.0}) {
        svg.RoundRect(cx - 12 * k, cy + (dy - 2.5) * k, 24 * k, 5 * k, 2 * k, Paint::Fill(mark));
    }
    // These are left edges: with a width of 4.5 the rails span -8 to -3.5 and 3.5 to 8, evenly
    // about the centre.
    for (double dx : {-8.0, 3.5}) {
        svg.RoundRect(cx + dx * k, cy - 15 * k, 4.5 * k, 30 * k, 2 * k, Paint::Fill(shine).Stroked(mark, 1.5 * line));
    }
    svg.Path(Cat("M", cx - 18 * k, " ", cy - 7 * k, " A", 19 * k, " ", 19 * k, " 0 0 1 ", cx - 6 * k, " ", cy - 19 * k),
             Paint::Line(Colour::Hex(0xffffff), 3 * line, 0.7));
}

// A state of zero would stay zero, since shifts and xors cannot leave it. Altering the shifts or
// their order changes every seeded drawing.
double Random::Next() {
    // xorshift32: tiny, fast and the same on every platform.
    mState ^= mState << 13;
    mState ^= mState >> 17;
    mState ^= mState << 5;
    // Keeps the low 24 bits and divides by 2^24, so the result stays below 1.
    return (mState & 0xffffff) / static_cast<double>(0x1000000);
}

void GlossyButton(Svg& svg, double w, double h, Colour top, Colour bottom, Colour lip) {
    // For h = 100 the radius is 42 and the lip 8; the cap of 60 takes over above a height of about
    // 143.
    const double r = std::min(h * 0.42, 60.0);
    const double lipH = h * 0.08;
    svg.RoundRect(4, 4 + lipH, w - 8, h - 8 - lipH, r, Paint::Fill(lip).Stroked(lip.Outline(), 4));
    // Same size as the lip but lipH higher, so only the lip's lower edge shows.
    svg.RoundRect(
        4, 4, w - 8, h - 8 - lipH, r,
        Paint::Fill(svg.Linear(0, 4, 0, h - 4 - lipH, {{0.0, top}, {1.0, bottom}})).Stroked(lip.Outline(), 4));
    const double bandH = (h - 8 - lipH) * 0.42;
    svg.RoundRect(4 + r * 0.45, 10, w - 8 - r * 0.9, bandH, bandH / 2,
                  Paint::Fill(svg.Linear(0, 10, 0, 10 + bandH,
                                         {{0.0, Colour::Hex(0xffffff), 0.6}, {1.0, Colour::Hex(0xffffff), 0.12}})));
    svg.Circle(4 + r * 0.7, 12 + bandH * 0.4, bandH * 0.18, Paint::Fill(Colour::Hex(0xffffff), 0.7));
}

} // namespace artgen::shapes
