/*
 * Draws a line chart in software: the picture is an array of RGB bytes that is finally handed to
 * SDL_image as a PNG. WriteChart first scans the series for their extent, rounds it to an axis
 * range and derives two mappings from data to pixels. It then paints grid, axes, bands, lines and
 * text in that order, because later paint covers earlier paint. Shapes and glyphs alike end in one
 * clipped blend, so callers may draw past the edges. The canvas keeps the fonts it has opened
 * until it is destroyed.
 */
#include "Plot.h"

#include "engine/sdl/FontLocator.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>

namespace sim {

namespace {

constexpr Rgb cBackground{255, 255, 255};
constexpr Rgb cInk{40, 40, 48};
constexpr Rgb cGrid{226, 228, 234};

/// An RGB raster with the few primitives a chart needs.
class Canvas {
public:
    Canvas(int width, int height)
        : mWidth(width), mHeight(height), mPixels(static_cast<std::size_t>(width * height) * 3) {
        Fill(0, 0, width, height, cBackground);
    }

    // Moves the pixel towards `color` by the share `alpha`, truncating: 255 towards 40 at 0.22
    // gives 207. Positions off the raster are dropped here, which is what lets the other
    // primitives skip bounds checks.
    void Blend(int x, int y, Rgb color, double alpha) {
        if (x < 0 || y < 0 || x >= mWidth || y >= mHeight || alpha <= 0.0) {
            return;
        }
        // Above 1 the result would overshoot the target colour and could leave the range of a
        // byte.
        alpha = std::min(alpha, 1.0);
        // Rows lie one after another without padding, three bytes a pixel: at width 900, (2, 1)
        // starts at byte 2706.
        std::uint8_t* p = &mPixels[(static_cast<std::size_t>(y) * mWidth + x) * 3];
        p[0] = static_cast<std::uint8_t>(p[0] + (color.r - p[0]) * alpha);
        p[1] = static_cast<std::uint8_t>(p[1] + (color.g - p[1]) * alpha);
        p[2] = static_cast<std::uint8_t>(p[2] + (color.b - p[2]) * alpha);
    }

    // `x1` and `y1` are exclusive. Clipping the loops first avoids walking over pixels that Blend
    // would reject.
    void Fill(int x0, int y0, int x1, int y1, Rgb color, double alpha = 1.0) {
        for (int y = std::max(0, y0); y < std::min(mHeight, y1); ++y) {
            for (int x = std::max(0, x0); x < std::min(mWidth, x1); ++x) {
                Blend(x, y, color, alpha);
            }
        }
    }

    /// A line of the given width, drawn as overlapping discs along it (smooth enough for charts).
    void Line(double x0, double y0, double x1, double y1, Rgb color, double width) {
        const double length = std::hypot(x1 - x0, y1 - y0);
        // Two steps per pixel put the discs half a pixel apart, so a length of 10 takes 21 discs.
        // At least one step keeps the division for `t` defined when both ends coincide.
        const int steps = std::max(1, static_cast<int>(length * 2.0));
        const double radius = width / 2.0;
        for (int i = 0; i <= steps; ++i) {
            const double t = static_cast<double>(i) / steps;
            Disc(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, radius, color);
        }
    }

    void Disc(double cx, double cy, double radius, Rgb color) {
        for (int y = static_cast<int>(cy - radius - 1); y <= static_cast<int>(cy + radius + 1); ++y) {
            for (int x = static_cast<int>(cx - radius - 1); x <= static_cast<int>(cx + radius + 1); ++x) {
                // Measured from the pixel's centre, hence the 0.5. Coverage falls from 1 to 0 over
                // one pixel around the rim: with radius 1.25, a distance of 1 gives 0.75 and a
                // distance of 1.75 gives 0.
                const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
                const double cover = std::clamp(radius + 0.5 - d, 0.0, 1.0);
                if (cover > 0.0) {
                    SetMax(x, y, color, cover);
                }
            }
        }
    }

    /// A vertical span between two heights at one column, for bands.
    void Column(int x, double yTop, double yBottom, Rgb color, double alpha) {
        // The extra 1 makes the bottom row inclusive, so a band whose edges meet still shows one
        // pixel.
        Fill(x, static_cast<int>(std::round(yTop)), x + 1, static_cast<int>(std::round(yBottom)) + 1, color, alpha);
    }

    /// Text with its anchor: 0 left, 0.5 centre, 1 right of `x`; `y` is the top. Rotated a quarter
    /// turn to the left when `vertical`.
    void Text(const std::string& text, int x, int y, int size, Rgb color, double anchor = 0.0, bool vertical = false) {
        // Without a usable font the text is skipped and the chart is still drawn, just without
        // labels.
        TTF_Font* font = Font(size);
        if (font == nullptr || text.empty()) {
            return;
        }
        SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{color.r, color.g, color.b, 255});
        if (surface == nullptr) {
            return;
        }
        // RGBA32 fixes the byte order in memory as R, G, B, A on any platform, so the glyph
        // coverage is at offset 3 below.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        if (rgba == nullptr) {
            return;
        }
        SDL_LockSurface(rgba);
        const int w = rgba->w;
        const int h = rgba->h;
        for (int sy = 0; sy < h; ++sy) {
            // Rows are stepped by `pitch`, since SDL may pad them beyond `w * 4` bytes.
            const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + sy * rgba->pitch;
            for (int sx = 0; sx < w; ++sx) {
                const double alpha = row[sx * 4 + 3] / 255.0;
                if (vertical) {
                    // The text's own x axis runs up the canvas. With a width of 100 and anchor 0.5
                    // it starts 50 pixels below `y` and ends 49 above it.
                    Blend(x + sy, y - sx + static_cast<int>(w * anchor), color, alpha);
                } else {
                    Blend(x + sx - static_cast<int>(w * anchor), y + sy, color, alpha);
                }
            }
        }
        SDL_UnlockSurface(rgba);
        SDL_FreeSurface(rgba);
    }

    bool Save(const std::string& path, std::string& error) const {
        // The surface borrows `mPixels` instead of copying it, so freeing the surface leaves the
        // buffer alone. The cast is needed because SDL takes a non-const pointer.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(mPixels.data()), mWidth,
                                                                  mHeight, 24, mWidth * 3, SDL_PIXELFORMAT_RGB24);
        if (surface == nullptr) {
            error = SDL_GetError();
            return false;
        }
        const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
        if (!saved) {
            error = IMG_GetError();
        }
        SDL_FreeSurface(surface);
        return saved;
    }

    ~Canvas() {
        // SDL_ttf itself stays initialised, so a later canvas can open fonts straight away.
        for (auto& [size, font] : mFonts) {
            TTF_CloseFont(font);
        }
    }

private:
    // Plain blending, not a maximum: partial coverage from neighbouring discs adds up, so two
    // covers of 0.5 leave 0.75 of the colour.
    void SetMax(int x, int y, Rgb color, double alpha) { Blend(x, y, color, alpha); }

    // Returns the font for a size, opening it on first use. The canvas owns the result. A failed
    // open is not remembered and is tried again at the next call.
    TTF_Font* Font(int size) {
        for (auto& [s, font] : mFonts) {
            if (s == size) {
                return font;
            }
        }
        if (TTF_WasInit() == 0 && TTF_Init() != 0) {
            return nullptr;
        }
        // Static, so the search for a font file runs once per process and not once per chart.
        static const engine::FontLocator::Faces faces = engine::FontLocator::Find("en");
        if (!faces.mRegular.Found()) {
            return nullptr;
        }
        TTF_Font* font = TTF_OpenFontIndex(faces.mRegular.mFile.c_str(), size, faces.mRegular.mIndex);
        if (font != nullptr) {
            mFonts.emplace_back(size, font);
        }
        return font;
    }

    int mWidth;
    int mHeight;
    std::vector<std::uint8_t> mPixels;
    std::vector<std::pair<int, TTF_Font*>> mFonts;
};

/// A round number near `value` for tick steps: 1, 2 or 5 times a power of ten.
double NiceStep(double range, int ticks) {
    const double raw = range / std::max(1, ticks);
    // The largest power of ten not above `raw`; the range must be positive for the logarithm to
    // exist.
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0}) {
        // Takes the first candidate that is not smaller than `raw`: a range of 27 in 10 ticks
        // gives 2.7 and so a step of 5.
        if (raw <= m * power) {
            return m * power;
        }
    }
    return 10.0 * power;
}

std::string TickText(double value) {
    char text[32];
    const double a = std::fabs(value);
    // Zero is excluded from the small case so that it prints as "0" and not in exponent form.
    if (a >= 1e15 || (a > 0 && a < 1e-3)) {
        std::snprintf(text, sizeof text, "%.0e", value);
    } else if (a >= 1e12) {
        std::snprintf(text, sizeof text, "%gT", value / 1e12);
    } else if (a >= 1e9) {
        std::snprintf(text, sizeof text, "%gG", value / 1e9);
    } else if (a >= 1e6) {
        std::snprintf(text, sizeof text, "%gM", value / 1e6);
    } else if (a >= 1e4) {
        // Thousands are shortened from 10000 on: 5000 stays "5000", 25000 becomes "25k".
        std::snprintf(text, sizeof text, "%gk", value / 1e3);
    } else {
        std::snprintf(text, sizeof text, "%g", value);
    }
    return text;
}

} // namespace

// Needs `mY` to be as long as `mX`, and `mHigh` at least as long as `mLow`, as they are read by
// the same index.
bool WriteChart(const Chart& chart, const std::string& path, std::string& error) {
    // The data's extent.
    double xMin = std::numeric_limits<double>::max(), xMax = std::numeric_limits<double>::lowest();
    // The limits start inverted, so the first value sets both, and a minimum still above the
    // maximum later means no value was found.
    double yMin = std::numeric_limits<double>::max(), yMax = std::numeric_limits<double>::lowest();
    auto takeY = [&](const std::optional<double>& y) {
        // Values of zero or less have no logarithm, so they must not stretch a log axis.
        if (y && (!chart.mLogY || *y > 0.0)) {
            yMin = std::min(yMin, *y);
            yMax = std::max(yMax, *y);
        }
    };
    for (const Series& series : chart.mSeries) {
        for (std::size_t i = 0; i < series.mX.size(); ++i) {
            // Counted even where y is missing, so unreached steps still keep their place on the x
            // axis.
            xMin = std::min(xMin, series.mX[i]);
            xMax = std::max(xMax, series.mX[i]);
            takeY(series.mY[i]);
            if (i < series.mLow.size()) {
                takeY(series.mLow[i]);
                takeY(series.mHigh[i]);
            }
        }
    }
    if (xMin > xMax || yMin > yMax) {
        error = "nothing to draw";
        return false;
    }
    // A single x would make `px` divide by zero.
    if (xMax == xMin) {
        xMax = xMin + 1.0;
    }
    if (chart.mLogY) {
        // Widens to whole decades: data from 37 to 5200 gets an axis from 10 to 10000. If all data
        // sits on one power of ten, a decade is added above.
        yMin = std::pow(10.0, std::floor(std::log10(yMin)));
        yMax = std::pow(10.0, std::ceil(std::log10(yMax)));
        if (yMax <= yMin) {
            yMax = yMin * 10.0;
        }
    } else {
        // A linear axis includes zero. For data from 12 to 95 the step is 20 and the axis runs
        // from 0 to 100.
        const double step = NiceStep(yMax - std::min(0.0, yMin), 6);
        yMin = std::min(0.0, std::floor(yMin / step) * step);
        yMax = std::max(yMin + step, std::ceil(yMax / step) * step);
    }

    Canvas canvas(chart.mWidth, chart.mHeight);
    const int left = 86, right = chart.mWidth - 24, top = 66, bottom = chart.mHeight - 64;
    auto px = [&](double x) { return left + (x - xMin) / (xMax - xMin) * (right - left); };
    // Canvas rows grow downwards, so `yMin` lands on `bottom` and `yMax` on `top`. On a log axis
    // from 10 to 10000, the value 100 sits a third of the way up.
    auto py = [&](double y) {
        const double t = chart.mLogY ? (std::log10(y) - std::log10(yMin)) / (std::log10(yMax) - std::log10(yMin))
                                     : (y - yMin) / (yMax - yMin);
        return bottom - t * (bottom - top);
    };

    // Grid and ticks.
    if (chart.mLogY) {
        const int decades = static_cast<int>(std::lround(std::log10(yMax / yMin)));
        // Thins the labels on tall axes: 16 decades are marked at every second one.
        const int every = std::max(1, decades / 8);
        for (int d = 0; d <= decades; d += every) {
            const double y = yMin * std::pow(10.0, d);
            canvas.Line(left, py(y), right, py(y), cGrid, 1.0);
            canvas.Text(TickText(y), left - 8, static_cast<int>(py(y)) - 9, 15, cInk, 1.0);
        }
    } else {
        const double step = NiceStep(yMax - yMin, 6);
        // The small allowance keeps the last tick when repeated addition has drifted slightly past
        // `yMax`.
        for (double y = yMin; y <= yMax + step * 0.01; y += step) {
            canvas.Line(left, py(y), right, py(y), cGrid, 1.0);
            canvas.Text(TickText(y), left - 8, static_cast<int>(py(y)) - 9, 15, cInk, 1.0);
        }
    }
    const double xStep = NiceStep(xMax - xMin, 10);
    // Starts at the first multiple of the step inside the range: x from 1 to 28 is marked at 5, 10
    // and so on to 25.
    for (double x = std::ceil(xMin / xStep) * xStep; x <= xMax + xStep * 0.01; x += xStep) {
        canvas.Line(px(x), top, px(x), bottom, cGrid, 1.0);
        canvas.Text(TickText(x), static_cast<int>(px(x)), bottom + 6, 15, cInk, 0.5);
    }
    canvas.Line(left, bottom, right, bottom, cInk, 1.5);
    canvas.Line(left, top, left, bottom, cInk, 1.5);

    // Bands first, then the lines over them.
    for (const Series& series : chart.mSeries) {
        if (series.mLow.size() != series.mX.size()) {
            continue;
        }
        for (std::size_t i = 0; i + 1 < series.mX.size(); ++i) {
            if (!series.mLow[i] || !series.mHigh[i] || !series.mLow[i + 1] || !series.mHigh[i + 1]) {
                continue;
            }
            const double x0 = px(series.mX[i]), x1 = px(series.mX[i + 1]);
            // The end column is left to the next segment; painted twice, it would show as a darker
            // stripe.
            for (int x = static_cast<int>(std::round(x0)); x < static_cast<int>(std::round(x1)); ++x) {
                const double t = (x - x0) / std::max(1e-9, x1 - x0);
                auto at = [&](const std::vector<std::optional<double>>& v) {
                    // On a log axis a bound of zero or less is raised to the axis floor before
                    // `py` takes its logarithm. Interpolating in pixels keeps the band's edges
                    // straight, like the lines.
                    const double a = py(std::max(*v[i], chart.mLogY ? yMin : -1e300));
                    const double b = py(std::max(*v[i + 1], chart.mLogY ? yMin : -1e300));
                    return a + (b - a) * t;
                };
                canvas.Column(x, at(series.mHigh), at(series.mLow), series.mColor, 0.22);
            }
        }
    }
    for (const Series& series : chart.mSeries) {
        for (std::size_t i = 0; i + 1 < series.mX.size(); ++i) {
            const auto& a = series.mY[i];
            const auto& b = series.mY[i + 1];
            // A segment needs both of its ends, so a missing point leaves a gap instead of a
            // bridge.
            if (a && b && (!chart.mLogY || (*a > 0 && *b > 0))) {
                canvas.Line(px(series.mX[i]), py(*a), px(series.mX[i + 1]), py(*b), series.mColor, 2.5);
            }
        }
        // Markers also make a point without neighbours visible; dense series go without them.
        if (series.mX.size() <= 40) {
            for (std::size_t i = 0; i < series.mX.size(); ++i) {
                if (series.mY[i] && (!chart.mLogY || *series.mY[i] > 0)) {
                    canvas.Disc(px(series.mX[i]), py(*series.mY[i]), 3.5, series.mColor);
                }
            }
        }
    }

    // Labels and legend.
    canvas.Text(chart.mTitle, chart.mWidth / 2, 8, 20, cInk, 0.5);
    canvas.Text(chart.mSubtitle, chart.mWidth / 2, 36, 15, cInk, 0.5);
    canvas.Text(chart.mXLabel, (left + right) / 2, chart.mHeight - 32, 16, cInk, 0.5);
    canvas.Text(chart.mYLabel, 10, (top + bottom) / 2, 16, cInk, 0.5, true);
    int legendY = top + 8;
    for (const Series& series : chart.mSeries) {
        // An unnamed series takes no legend row.
        if (series.mName.empty()) {
            continue;
        }
        canvas.Fill(left + 16, legendY + 6, left + 40, legendY + 10, series.mColor);
        canvas.Text(series.mName, left + 48, legendY - 2, 15, cInk);
        legendY += 22;
    }
    return canvas.Save(path, error);
}

} // namespace sim
