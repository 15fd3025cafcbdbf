#include "foundation/StringFormat.h"

#include <cmath>
#include <cstddef>
#include <cstdio>

namespace {
constexpr std::uint64_t cThousand = 1'000ULL;
constexpr std::uint64_t cMillion = 1'000'000ULL;
constexpr std::uint64_t cBillion = 1'000'000'000ULL;

// First amount shown in each unit; anything below cKiloFrom is shown in full.
constexpr std::uint64_t cKiloFrom = 100'000ULL;
constexpr std::uint64_t cMegaFrom = 10'000'000ULL;
constexpr std::uint64_t cGigaFrom = cBillion;

// The longest text: 20 digits, 6 commas, a point, two fraction digits and a unit.
constexpr std::size_t cLongest = 32;

// Writes the text backwards from `end` (the counter rolls on most frames, so no string is built
// until the text is done) and returns where it starts.
char* WriteGrouped(char* end, std::uint64_t value) {
    char* at = end;
    int inGroup = 0;
    do {
        // A comma goes before every full group of three counted from the right.
        if (inGroup == 3) {
            *--at = ',';
            inGroup = 0;
        }
        *--at = static_cast<char>('0' + value % 10);
        value /= 10;
        ++inGroup;
    } while (value != 0);
    return at;
}

// A whole part, then a point and exactly `digits` fraction digits (leading zeros kept), then a unit.
std::string WithUnit(std::uint64_t whole, std::uint64_t fraction, int digits, char unit) {
    char text[cLongest];
    char* end = text + cLongest;
    char* at = end;
    if (unit != '\0') {
        *--at = unit;
    }
    if (digits > 0) {
        for (int i = 0; i < digits; ++i) {
            *--at = static_cast<char>('0' + fraction % 10);
            fraction /= 10;
        }
        *--at = '.';
    }
    at = WriteGrouped(at, whole);
    return std::string(at, end);
}
} // namespace

std::string StringFormat::GroupDigits(std::uint64_t value) { return WithUnit(value, 0, 0, '\0'); }

std::string StringFormat::FormatCoin(std::uint64_t value) {
    if (value < cKiloFrom) {
        return GroupDigits(value);
    }
    if (value < cMegaFrom) {
        return WithUnit(value / cThousand, (value % cThousand) / 100ULL, 1, 'K');
    }
    if (value < cGigaFrom) {
        return WithUnit(value / cMillion, (value % cMillion) / 10'000ULL, 2, 'M');
    }
    return WithUnit(value / cBillion, (value % cBillion) / 10'000'000ULL, 2, 'B');
}

std::uint64_t StringFormat::FormatCoinKey(std::uint64_t value) {
    const std::uint64_t step = value < cKiloFrom   ? 1ULL
                               : value < cMegaFrom ? 100ULL
                               : value < cGigaFrom ? 10'000ULL
                                                   : 10'000'000ULL;
    return value - value % step;
}

std::string StringFormat::FormatCoinNotFloat(std::uint64_t value) {
    if (value < cKiloFrom) {
        return GroupDigits(value);
    }
    if (value < cMegaFrom) {
        return WithUnit(value / cThousand, 0, 0, 'K');
    }
    if (value < cGigaFrom) {
        return WithUnit(value / cMillion, 0, 0, 'M');
    }
    return WithUnit(value / cBillion, 0, 0, 'B');
}

std::string StringFormat::FloatText(float value) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
    return buffer;
}

std::string StringFormat::Percent(float value) {
    constexpr double cLargest = 1e9;
    const double tenths = std::round(static_cast<double>(value) * 10.0);
    if (!std::isfinite(tenths) || std::fabs(tenths) > cLargest * 10.0) {
        return "0";
    }
    const auto whole = static_cast<long long>(tenths);
    const long long magnitude = whole < 0 ? -whole : whole;
    std::string text = (whole < 0 ? "-" : "") + std::to_string(magnitude / 10);
    if (magnitude % 10 != 0) {
        text += '.';
        text += static_cast<char>('0' + magnitude % 10);
    }
    return text;
}
