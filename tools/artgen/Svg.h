#pragma once

#include "Colour.h"
#include "Geometry.h"

#include <optional>
#include <string>
#include <vector>

namespace artgen {

/// One colour stop of a gradient; offset 0..1 along the gradient.
struct Stop {
    double mOffset = 0.0;
    Colour mColour;
    double mOpacity = 1.0;
};

/// How a shape is filled and stroked. Fill and stroke are SVG paint strings: "none", "#rrggbb" or "url(#id)".
struct Paint {
    std::string mFill = "none";
    std::string mStroke = "none";
    double mStrokeWidth = 0.0;
    double mOpacity = 1.0;
    bool mEvenOdd = false;
    std::string mDash; ///< stroke-dasharray, empty for a solid line
    double mDashOffset = 0.0;
    bool mButtCaps = false; ///< square-cut dash ends (sleepers) instead of the usual round ones

    static Paint Fill(Colour colour, double opacity = 1.0);
    static Paint Fill(const std::string& paint, double opacity = 1.0);
    static Paint Line(Colour colour, double width, double opacity = 1.0);
    /// Adds a stroke to a copy of this paint.
    Paint Stroked(Colour colour, double width) const;
    Paint WithOpacity(double opacity) const;
    Paint EvenOdd() const;
    /// Dashed stroke with square ends: dash and gap lengths in pixels along the path.
    Paint Dashed(double dash, double gap, double offset = 0.0) const;
};

/// A small SVG document builder. It writes only what the game's renderer (nanosvg inside SDL_image)
/// draws: basic shapes, paths, solid and gradient paint, opacity and group transforms. Gradients
/// always use user-space coordinates because bounding-box gradients with bare numbers misrender.
/// Dashed rounded rectangles, circles and ellipses are written as polygons: nanosvg dashing their
/// curves reads memory it never wrote, so the picture could differ from run to run (the test
/// art.raster_initialised rasterises every sprite under memcheck).
class Svg {
public:
    Svg(int width, int height);

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }

    /// Registers a linear gradient from (x1,y1) to (x2,y2) in canvas pixels and returns its "url(#id)".
    std::string Linear(double x1, double y1, double x2, double y2, const std::vector<Stop>& stops);
    /// Registers a radial gradient centred at (cx,cy) with radius r in canvas pixels.
    std::string Radial(double cx, double cy, double r, const std::vector<Stop>& stops);
    /// The house shading: lighter at y0 (the lit top), the base colour in the middle, a touch darker at y1.
    std::string TopLit(Colour base, double y0, double y1, double strength = 1.0);
    /// The house style in one call: top-lit fill plus the soft darker outline.
    Paint Shaded(Colour base, double y0, double y1, double outline = 3.0, double strength = 1.0);

    void Rect(double x, double y, double w, double h, const Paint& paint);
    void RoundRect(double x, double y, double w, double h, double r, const Paint& paint);
    void Circle(double cx, double cy, double r, const Paint& paint);
    void Ellipse(double cx, double cy, double rx, double ry, const Paint& paint);
    void Line(double x1, double y1, double x2, double y2, const Paint& paint);
    void Path(const std::string& d, const Paint& paint);
    void Shape(const Poly& poly, const Paint& paint);
    /// Open polyline through the points (for rods, wires and streaks).
    void Polyline(const Poly& points, const Paint& paint);

    /// Starts a <g> with an SVG transform ("translate(10 20) rotate(30)") and a group opacity.
    void BeginGroup(const std::string& transform, double opacity = 1.0);
    void EndGroup();

    /// While set, every fill and stroke is drawn in this one colour at full opacity (silhouettes).
    void SetFlat(std::optional<Colour> colour) { mFlat = colour; }
    bool IsFlat() const { return mFlat.has_value(); }

    /// The finished document, gradients first so that renderers reading in one pass find them.
    std::string Text() const;

private:
    std::string Attributes(const Paint& paint) const;
    std::string GradientStops(const std::vector<Stop>& stops) const;

    int mWidth;
    int mHeight;
    std::string mDefs;
    std::string mBody;
    int mNextId = 0;
    int mOpenGroups = 0;
    std::optional<Colour> mFlat;
};

} // namespace artgen
