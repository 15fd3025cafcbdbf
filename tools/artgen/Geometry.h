#pragma once

#include <string>
#include <vector>

namespace artgen {

/// A point in SVG pixels (origin top-left, y down).
struct Pt {
    double x = 0.0;
    double y = 0.0;
    Pt operator+(Pt o) const { return {x + o.x, y + o.y}; }
    Pt operator-(Pt o) const { return {x - o.x, y - o.y}; }
    Pt operator*(double s) const { return {x * s, y * s}; }
};

using Poly = std::vector<Pt>;

/// Polygon helpers. Train bodies are built as sampled outlines so that stripes, skirts and
/// windscreens can be cut out of them exactly: the SVG renderer in the game has no clip paths.
namespace geom {

/// Appends samples of the cubic Bezier p0..p3 (p0 itself is not appended), count >= 1.
void AppendCubic(Poly& poly, Pt p0, Pt p1, Pt p2, Pt p3, int count = 14);
/// Appends a circular arc around centre from angle a0 to a1 (degrees, y down, so 90 is straight down).
void AppendArc(Poly& poly, Pt centre, double radius, double a0, double a1, int count = 10);
/// Closed rounded rectangle outline.
Poly RoundRect(double x, double y, double w, double h, double r);
/// Clips any simple polygon by a convex polygon (Sutherland-Hodgman); either winding.
Poly ClipConvex(const Poly& subject, const Poly& convexClip);
/// The part of poly between the horizontal lines y0 < y1.
Poly ClipBand(const Poly& poly, double y0, double y1);
/// The part of poly between the vertical lines x0 < x1.
Poly ClipColumns(const Poly& poly, double x0, double x1);
/// Moves every vertex inwards by distance along the bisector of its edges (for near-convex outlines).
Poly Inset(const Poly& poly, double distance);
/// Mirrors left-right about x = axis.
Poly MirrorX(const Poly& poly, double axis);
/// Axis-aligned bounds: {minX, minY, maxX, maxY}.
std::vector<double> Bounds(const Poly& poly);
/// Highest (smallest y) point of the outline at x, or fallback when x is outside.
double TopAt(const Poly& poly, double x, double fallback);
/// "M x y L ... Z" for a closed outline; empty string for fewer than 3 points.
std::string PathData(const Poly& poly);
/// Number formatting shared by every writer: at most 2 decimals, no trailing zeros, never "-0".
std::string Num(double v);

} // namespace geom
} // namespace artgen
