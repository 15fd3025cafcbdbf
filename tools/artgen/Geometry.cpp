/*
 * Builds, cuts and measures polygons held as plain point lists, then turns them into SVG path
 * text. Outlines are sampled by the append functions, optionally clipped, inset or mirrored, and
 * end in PathData, which formats each coordinate through Num. The closing edge from last point to
 * first is implied, so loops over edges wrap their index. Clipping and insetting take the winding
 * from SignedArea, and no function keeps state between calls.
 */
#include "Geometry.h"

#include "Palette.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace artgen::geom {

namespace {

// Positive when p lies to the right of the direction a to b as seen on screen, because y grows
// downwards; zero on the line.
double Cross(Pt a, Pt b, Pt p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// Shoelace sum. With y down, a positive result means clockwise on screen, which matches the sign
// Cross gives for interior points.
double SignedArea(const Poly& poly) {
    double area = 0.0;
    for (size_t i = 0; i < poly.size(); ++i) {
        const Pt a = poly[i];
        const Pt b = poly[(i + 1) % poly.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area * 0.5;
}

// Treats both pairs as endless lines and returns the point on line a-b. Nearly parallel lines give
// b, which avoids dividing by almost zero.
Pt Intersect(Pt a, Pt b, Pt c, Pt d) {
    const double den = (a.x - b.x) * (c.y - d.y) - (a.y - b.y) * (c.x - d.x);
    if (std::abs(den) < 1e-12) {
        return b;
    }
    const double t = ((a.x - c.x) * (c.y - d.y) - (a.y - c.y) * (c.x - d.x)) / den;
    return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
}
} // namespace

void AppendCubic(Poly& poly, Pt p0, Pt p1, Pt p2, Pt p3, int count) {
    // Starting at 1 leaves out p0, so chained curves do not repeat their joint; the last sample is
    // p3 itself.
    for (int i = 1; i <= count; ++i) {
        const double t = static_cast<double>(i) / count;
        const double u = 1.0 - t;
        const double a = u * u * u;
        const double b = 3.0 * u * u * t;
        const double c = 3.0 * u * t * t;
        const double d = t * t * t;
        poly.push_back({a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y});
    }
}

void AppendArc(Poly& poly, Pt centre, double radius, double a0, double a1, int count) {
    // Both ends are included, giving count + 1 points. The count must be at least 1 because it is
    // a divisor.
    for (int i = 0; i <= count; ++i) {
        const double a = (a0 + (a1 - a0) * i / count) * cPi / 180.0;
        poly.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
}

Poly RoundRect(double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side so the corners cannot overlap: 100 x 40 with r 30
    // uses 20. The straight sides then shrink to nothing and neighbouring arcs repeat a point,
    // which Inset allows for.
    r = std::min({r, w * 0.5, h * 0.5});
    Poly poly;
    AppendArc(poly, {x + w - r, y + r}, r, -90, 0);
    AppendArc(poly, {x + w - r, y + h - r}, r, 0, 90);
    AppendArc(poly, {x + r, y + h - r}, r, 90, 180);
    AppendArc(poly, {x + r, y + r}, r, 180, 270);
    return poly;
}

Poly ClipConvex(const Poly& subject, const Poly& convexClip) {
    if (subject.size() < 3 || convexClip.size() < 3) {
        return {};
    }
    // Inside means on the same side as the clip polygon's interior, whatever its winding.
    const double orientation = SignedArea(convexClip) > 0 ? 1.0 : -1.0;
    Poly output = subject;
    // Each clip edge trims what the previous edges left, so the copy in input must be taken before
    // output is refilled.
    for (size_t i = 0; i < convexClip.size() && !output.empty(); ++i) {
        const Pt a = convexClip[i];
        const Pt b = convexClip[(i + 1) % convexClip.size()];
        const Poly input = output;
        output.clear();
        for (size_t j = 0; j < input.size(); ++j) {
            const Pt cur = input[j];
            const Pt prev = input[(j + input.size() - 1) % input.size()];
            // Points exactly on the clip line count as inside, so an outline that only touches it
            // keeps its vertices.
            const bool curIn = Cross(a, b, cur) * orientation >= 0;
            const bool prevIn = Cross(a, b, prev) * orientation >= 0;
            // Entering adds the crossing and then the vertex, staying inside adds the vertex,
            // leaving adds the crossing, and staying outside adds nothing. This order keeps the
            // outline in sequence.
            if (curIn) {
                if (!prevIn) {
                    output.push_back(Intersect(prev, cur, a, b));
                }
                output.push_back(cur);
            } else if (prevIn) {
                output.push_back(Intersect(prev, cur, a, b));
            }
        }
    }
    return output.size() >= 3 ? output : Poly{};
}

// The band is a rectangle reaching 10000 px to either side, so poly must lie within that range or
// its sides are cut too.
Poly ClipBand(const Poly& poly, double y0, double y1) {
    return ClipConvex(poly, {{-1e4, y0}, {1e4, y0}, {1e4, y1}, {-1e4, y1}});
}

Poly ClipColumns(const Poly& poly, double x0, double x1) {
    return ClipConvex(poly, {{x0, -1e4}, {x1, -1e4}, {x1, 1e4}, {x0, 1e4}});
}

Poly Inset(const Poly& poly, double distance) {
    const size_t n = poly.size();
    if (n < 3) {
        return poly;
    }
    // Normals point inwards for either winding.
    const double side = SignedArea(poly) > 0 ? 1.0 : -1.0;
    Poly result;
    result.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const Pt prev = poly[(i + n - 1) % n];
        const Pt cur = poly[i];
        const Pt next = poly[(i + 1) % n];
        auto normal = [side](Pt a, Pt b) {
            const double dx = b.x - a.x;
            const double dy = b.y - a.y;
            const double len = std::max(std::hypot(dx, dy), 1e-9);
            return Pt{-dy / len * side, dx / len * side};
        };
        Pt n1 = normal(prev, cur);
        Pt n2 = normal(cur, next);
        // Repeated points make an edge of no length and hence no direction, so the vertex borrows
        // the normal of its other edge.
        if (std::hypot(cur.x - prev.x, cur.y - prev.y) < 1e-9) {
            n1 = n2;
        }
        if (std::hypot(next.x - cur.x, next.y - cur.y) < 1e-9) {
            n2 = n1;
        }
        Pt bis{n1.x + n2.x, n1.y + n2.y};
        const double len = std::hypot(bis.x, bis.y);
        // Opposite normals cancel out where the outline doubles back on itself, leaving no
        // bisector to normalise.
        if (len < 1e-9) {
            bis = n1;
        } else {
            bis = {bis.x / len, bis.y / len};
        }
        // Miter length, capped so sharp tips do not shoot far inside.
        const double cosHalf = std::max(bis.x * n1.x + bis.y * n1.y, 0.5);
        const double d = distance / cosHalf;
        result.push_back({cur.x + bis.x * d, cur.y + bis.y * d});
    }
    return result;
}

Poly MirrorX(const Poly& poly, double axis) {
    Poly result;
    result.reserve(poly.size());
    // Mirroring flips the winding, so walking backwards restores the original one.
    for (auto it = poly.rbegin(); it != poly.rend(); ++it) {
        result.push_back({2.0 * axis - it->x, it->y});
    }
    return result;
}

std::vector<double> Bounds(const Poly& poly) {
    // An empty polygon returns these starting values, with each minimum above its maximum.
    double minX = std::numeric_limits<double>::max();
    double minY = minX;
    double maxX = -minX;
    double maxY = -minX;
    for (const Pt& p : poly) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX, maxY};
}

double TopAt(const Poly& poly, double x, double fallback) {
    double best = std::numeric_limits<double>::max();
    for (size_t i = 0; i < poly.size(); ++i) {
        const Pt a = poly[i];
        const Pt b = poly[(i + 1) % poly.size()];
        if ((a.x <= x && x <= b.x) || (b.x <= x && x <= a.x)) {
            // A vertical edge uses only the y of its first point; its other end is tested as the
            // first point of the next edge. On an edge from (0, 10) to (20, 0), x = 5 gives 7.5.
            const double t = std::abs(b.x - a.x) < 1e-9 ? 0.0 : (x - a.x) / (b.x - a.x);
            best = std::min(best, a.y + t * (b.y - a.y));
        }
    }
    return best == std::numeric_limits<double>::max() ? fallback : best;
}

std::string PathData(const Poly& poly) {
    if (poly.size() < 3) {
        return {};
    }
    std::string d;
    d.reserve(poly.size() * 14);
    for (size_t i = 0; i < poly.size(); ++i) {
        d += i == 0 ? "M" : "L";
        d += Num(poly[i].x);
        d += ' ';
        d += Num(poly[i].y);
    }
    d += 'Z';
    return d;
}

std::string Num(double v) {
    // Catches small negatives such as -0.004, which would otherwise print as "-0.00".
    if (std::abs(v) < 0.005) {
        return "0";
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    std::string s = text;
    // The text has two decimals, so the point stops this loop before it reaches the whole digits:
    // "100.00" becomes "100." and then "100".
    while (s.back() == '0') {
        s.pop_back();
    }
    if (s.back() == '.') {
        s.pop_back();
    }
    return s;
}

} // namespace artgen::geom
