#pragma once

#include "Svg.h"

namespace artgen {

/// Small motifs shared by several sprites (trains, boxes, effects, UI).
namespace shapes {

/// Closed outline of a star with the given number of points, first point straight up.
Poly Star(double cx, double cy, double outer, double inner, int points = 5);
/// Four-pointed twinkle with concave sides (a sparkle), as path data.
std::string TwinkleData(double cx, double cy, double r);
/// A twinkle with a soft white core: the sparkle used on rare trains and prizes.
void Sparkle(Svg& svg, double cx, double cy, double r, Colour tint, double opacity = 1.0);
/// A round soft glow: a radial gradient from colour at the centre to transparent.
void Glow(Svg& svg, double cx, double cy, double rx, double ry, Colour colour, double opacity);
/// The game's gold coin with the rail emblem (two rails over three sleepers), centred at (cx, cy) with
/// face radius r; a darker edge shows 0.11 r below it. At r = 28 it is the coin of effect/coin.
void RailCoin(Svg& svg, double cx, double cy, double r);
/// A glossy pill button filling a w x h canvas: a darker lip below gives it thickness, a pale band on
/// top gives the shine. The interface buttons of every window are made so.
void GlossyButton(Svg& svg, double w, double h, Colour top, Colour bottom, Colour lip);
/// Deterministic pseudo-random numbers so every run writes identical files.
class Random {
public:
    explicit Random(unsigned seed) : mState(seed * 2654435761u + 12345u) {}
    /// Uniform in [0, 1).
    double Next();
    /// Uniform in [lo, hi).
    double Range(double lo, double hi) { return lo + (hi - lo) * Next(); }

private:
    unsigned mState;
};

} // namespace shapes
} // namespace artgen
