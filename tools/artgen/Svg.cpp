/*
 * Builds an SVG document as text in two growing strings, one for gradient definitions and one for
 * drawn elements, which Text() joins at the end. A caller makes a paint, often from a gradient
 * registered first whose "url(#gN)" string becomes the fill, and hands it to a drawing call that
 * appends one element. Later elements cover earlier ones, so the order of calls is the stacking
 * order. Attributes() is the one place where a paint becomes SVG attributes, and flat mode
 * replaces its colours there. Groups must be closed again before Text() is called.
 */
#include "Svg.h"

#include "Palette.h"
#include "Text.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace artgen {

Paint Paint::Fill(Colour colour, double opacity) { return Fill(colour.Str(), opacity); }

Paint Paint::Fill(const std::string& paint, double opacity) {
    Paint p;
    p.mFill = paint;
    p.mOpacity = opacity;
    return p;
}

Paint Paint::Line(Colour colour, double width, double opacity) {
    Paint p;
    p.mStroke = colour.Str();
    p.mStrokeWidth = width;
    p.mOpacity = opacity;
    return p;
}

// Works on a copy, so one base paint can serve several shapes. Opacity remains a single value that
// covers fill and stroke together.
Paint Paint::Stroked(Colour colour, double width) const {
    Paint p = *this;
    p.mStroke = colour.Str();
    p.mStrokeWidth = width;
    return p;
}

Paint Paint::WithOpacity(double opacity) const {
    Paint p = *this;
    p.mOpacity = opacity;
    return p;
}

Paint Paint::EvenOdd() const {
    Paint p = *this;
    p.mEvenOdd = true;
    return p;
}

// Square ends keep the gap as long as asked: round caps add half the stroke width to both ends of
// a dash, so at width 4 a gap of 3 would close up. A non-empty mDash is also what sends rounded
// rectangles, circles and ellipses down the polygon route.
Paint Paint::Dashed(double dash, double gap, double offset) const {
    Paint p = *this;
    p.mDash = Cat(dash, " ", gap);
    p.mDashOffset = offset;
    p.mButtCaps = true;
    return p;
}

Svg::Svg(int width, int height) : mWidth(width), mHeight(height) {}

std::string Svg::GradientStops(const std::vector<Stop>& stops) const {
    std::string s;
    for (const Stop& stop : stops) {
        s += Cat("<stop offset=\"", stop.mOffset * 100.0, "%\" stop-color=\"", stop.mColour.Str(), "\"");
        // SVG takes a missing stop-opacity as 1, so it is written for see-through stops only.
        if (stop.mOpacity < 1.0) {
            s += Cat(" stop-opacity=\"", stop.mOpacity, "\"");
        }
        s += "/>";
    }
    return s;
}

std::string Svg::Linear(double x1, double y1, double x2, double y2, const std::vector<Stop>& stops) {
    // A silhouette needs no gradient, so nothing is registered and no id is used up. The plain
    // colour returned is a valid paint string too, so callers need not tell the two cases apart.
    if (IsFlat()) {
        return mFlat->Str();
    }
    // Linear and radial gradients draw from the same counter, which keeps the ids g0, g1 and so on
    // unique within this document.
    const std::string id = Cat("g", mNextId++);
    mDefs += Cat("<linearGradient id=\"", id, "\" gradientUnits=\"userSpaceOnUse\" x1=\"", x1, "\" y1=\"", y1,
                 "\" x2=\"", x2, "\" y2=\"", y2, "\">", GradientStops(stops), "</linearGradient>\n");
    return Cat("url(#", id, ")");
}

std::string Svg::Radial(double cx, double cy, double r, const std::vector<Stop>& stops) {
    if (IsFlat()) {
        return mFlat->Str();
    }
    const std::string id = Cat("g", mNextId++);
    mDefs += Cat("<radialGradient id=\"", id, "\" gradientUnits=\"userSpaceOnUse\" cx=\"", cx, "\" cy=\"", cy,
                 "\" r=\"", r, "\" fx=\"", cx, "\" fy=\"", cy, "\">", GradientStops(stops), "</radialGradient>\n");
    return Cat("url(#", id, ")");
}

// Both x values are 0, so the shading runs straight down. Strength scales only the two ends: at
// 1.7 the top is lightened by 0.544 and the bottom darkened by 0.238, while the base colour stays
// at 45%.
std::string Svg::TopLit(Colour base, double y0, double y1, double strength) {
    return Linear(0, y0, 0, y1,
                  {{0.0, base.Lighter(0.32 * strength)}, {0.45, base}, {1.0, base.Darker(0.14 * strength)}});
}

Paint Svg::Shaded(Colour base, double y0, double y1, double outline, double strength) {
    Paint p = Paint::Fill(TopLit(base, y0, y1, strength));
    // An outline of 0 leaves the stroke at "none".
    if (outline > 0) {
        p = p.Stroked(base.Outline(), outline);
    }
    return p;
}

std::string Svg::Attributes(const Paint& paint) const {
    std::string fill = paint.mFill;
    std::string stroke = paint.mStroke;
    double opacity = paint.mOpacity;
    // A paint of "none" stays "none" in flat mode, otherwise open line work would turn into filled
    // areas. Opacity goes back to 1 so that overlapping parts merge into one even shape.
    if (mFlat) {
        // Silhouettes keep the outline width so that thin parts (rods, wires) keep their weight.
        if (fill != "none") {
            fill = mFlat->Str();
        }
        if (stroke != "none") {
            stroke = mFlat->Str();
        }
        opacity = 1.0;
    }
    std::string s = Cat(" fill=\"", fill, "\"");
    if (paint.mEvenOdd) {
        s += " fill-rule=\"evenodd\"";
    }
    // A stroke needs both a colour and a positive width; the default width of 0 therefore writes
    // no stroke attributes.
    if (stroke != "none" && paint.mStrokeWidth > 0) {
        s += Cat(" stroke=\"", stroke, "\" stroke-width=\"", paint.mStrokeWidth, "\" stroke-linejoin=\"round\"",
                 paint.mButtCaps ? " stroke-linecap=\"butt\"" : " stroke-linecap=\"round\"");
        if (!paint.mDash.empty()) {
            s += Cat(" stroke-dasharray=\"", paint.mDash, "\" stroke-dashoffset=\"", paint.mDashOffset, "\"");
        }
    }
    if (opacity < 1.0) {
        s += Cat(" opacity=\"", opacity, "\"");
    }
    return s;
}

void Svg::Rect(double x, double y, double w, double h, const Paint& paint) {
    mBody += Cat("<rect x=\"", x, "\" y=\"", y, "\" width=\"", w, "\" height=\"", h, "\"", Attributes(paint), "/>\n");
}

void Svg::RoundRect(double x, double y, double w, double h, double r, const Paint& paint) {
    if (!paint.mDash.empty()) {
        // A dashed outline is written as a polygon of short straight pieces: the game's rasteriser
        // reads memory it never wrote when a dash pattern runs round a rounded <rect>'s curves,
        // and the same sprite could then come out differently from one run to the next.
        Shape(geom::RoundRect(x, y, w, h, r), paint);
        return;
    }
    mBody += Cat("<rect x=\"", x, "\" y=\"", y, "\" width=\"", w, "\" height=\"", h, "\" rx=\"", r, "\" ry=\"", r, "\"",
                 Attributes(paint), "/>\n");
}

void Svg::Circle(double cx, double cy, double r, const Paint& paint) {
    if (!paint.mDash.empty()) {
        Ellipse(cx, cy, r, r, paint);
        return;
    }
    mBody += Cat("<circle cx=\"", cx, "\" cy=\"", cy, "\" r=\"", r, "\"", Attributes(paint), "/>\n");
}

void Svg::Ellipse(double cx, double cy, double rx, double ry, const Paint& paint) {
    if (!paint.mDash.empty()) {
        // Dashed, as a polygon for the same reason as a dashed rounded rectangle: a chord every
        // pixel or so of the outline, so that it stays round at the size it is shown.
        const int count = std::max(32, static_cast<int>(std::ceil(2.0 * std::max(rx, ry))));
        Poly poly;
        for (int i = 0; i < count; ++i) {
            const double a = 2.0 * cPi * i / count;
            poly.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
        }
        Shape(poly, paint);
        return;
    }
    mBody += Cat("<ellipse cx=\"", cx, "\" cy=\"", cy, "\" rx=\"", rx, "\" ry=\"", ry, "\"", Attributes(paint), "/>\n");
}

void Svg::Line(double x1, double y1, double x2, double y2, const Paint& paint) {
    mBody += Cat("<line x1=\"", x1, "\" y1=\"", y1, "\" x2=\"", x2, "\" y2=\"", y2, "\"", Attributes(paint), "/>\n");
}

void Svg::Path(const std::string& d, const Paint& paint) {
    // Empty path data writes no element at all.
    if (!d.empty()) {
        mBody += Cat("<path d=\"", d, "\"", Attributes(paint), "/>\n");
    }
}

void Svg::Shape(const Poly& poly, const Paint& paint) { Path(geom::PathData(poly), paint); }

void Svg::Polyline(const Poly& points, const Paint& paint) {
    // One point makes no line. The check also guarantees that the text below ends in the blank
    // that pop_back() removes.
    if (points.size() < 2) {
        return;
    }
    std::string pts;
    for (const Pt& p : points) {
        pts += Cat(p.x, ",", p.y, " ");
    }
    pts.pop_back();
    Paint open = paint;
    // SVG fills an open polyline as if it were closed, so any fill in the paint is dropped.
    open.mFill = "none";
    mBody += Cat("<polyline points=\"", pts, "\"", Attributes(open), "/>\n");
}

void Svg::BeginGroup(const std::string& transform, double opacity) {
    mBody += "<g";
    if (!transform.empty()) {
        mBody += Cat(" transform=\"", transform, "\"");
    }
    // Flat mode ignores group opacity just as Attributes() ignores that of single shapes.
    if (opacity < 1.0 && !mFlat) {
        mBody += Cat(" opacity=\"", opacity, "\"");
    }
    mBody += ">\n";
    ++mOpenGroups;
}

void Svg::EndGroup() {
    // Fails at the unmatched call itself rather than writing a stray closing tag.
    if (mOpenGroups == 0) {
        throw std::logic_error("Svg::EndGroup without BeginGroup");
    }
    mBody += "</g>\n";
    --mOpenGroups;
}

std::string Svg::Text() const {
    // An open group would leave the markup malformed. Nothing is cleared here, so the text can be
    // taken again or drawing can go on afterwards.
    if (mOpenGroups != 0) {
        throw std::logic_error("Svg document has unclosed groups");
    }
    const std::string w = std::to_string(mWidth);
    const std::string h = std::to_string(mHeight);
    std::string s = Cat("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"", w, "\" height=\"", h, "\" viewBox=\"0 0 ",
                        w, " ", h, "\">\n");
    if (!mDefs.empty()) {
        s += Cat("<defs>\n", mDefs, "</defs>\n");
    }
    s += mBody;
    s += "</svg>\n";
    return s;
}

} // namespace artgen
