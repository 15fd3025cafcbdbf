#pragma once

// A small chart drawer for the simulator: lines, shaded bands, axes with ticks, a legend and text,
// rasterised into an RGB image and written as a PNG.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sim {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
};

/// One series: a line through the points, and optionally a band from `mLow` to `mHigh` at the
/// same x values (the spread over seeds). Points with a missing y are gaps.
struct Series {
    std::string mName;
    Rgb mColor;
    std::vector<double> mX;
    std::vector<std::optional<double>> mY;
    std::vector<std::optional<double>> mLow;
    std::vector<std::optional<double>> mHigh;
};

struct Chart {
    std::string mTitle;
    std::string mSubtitle; ///< a smaller line under the title
    std::string mXLabel;
    std::string mYLabel;
    bool mLogY = false;
    std::vector<Series> mSeries;
    int mWidth = 900;
    int mHeight = 540;
};

/// Draws the chart and writes it to `path`. False, with `error` set, when it cannot.
bool WriteChart(const Chart& chart, const std::string& path, std::string& error);

} // namespace sim
