/*
 * Turns coin amounts into short text: in full below 100,000, then in K, M and B, with the digits
 * grouped by commas. Fractions are cut and not rounded, so the text never shows more than the
 * amount. FormatCoinKey repeats the thresholds and precision of FormatCoin, so the two must be
 * changed together.
 */
#include "economy/StringFormat.h"

namespace {
constexpr std::uint64_t cThousand = 1'000ULL;
constexpr std::uint64_t cMillion = 1'000'000ULL;
constexpr std::uint64_t cBillion = 1'000'000'000ULL;

// First amount shown in each unit; anything below cKiloFrom is shown in full.
constexpr std::uint64_t cKiloFrom = 100'000ULL;
constexpr std::uint64_t cMegaFrom = 10'000'000ULL;
constexpr std::uint64_t cGigaFrom = cBillion;

// Appends a fraction of exactly `digits` digits, padded with leading zeros.
void AppendFraction(std::string& text, std::uint64_t fraction, int digits) {
    std::string part = std::to_string(fraction);
    text += '.';
    // As a number the fraction loses its leading zeros: 12,050,000 leaves 5 hundredths, which must
    // read "12.05M" and not "12.5M".
    if (static_cast<int>(part.size()) < digits) {
        text.append(static_cast<std::size_t>(digits) - part.size(), '0');
    }
    text += part;
}
} // namespace

std::string StringFormat::GroupDigits(std::uint64_t value) {
    const std::string digits = std::to_string(value);
    std::string grouped;
    grouped.reserve(digits.size() + digits.size() / 3);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before every digit that starts a full group of three counted from the right.
        if (i != 0 && (digits.size() - i) % 3 == 0) {
            grouped += ',';
        }
        grouped += digits[i];
    }
    return grouped;
}

// 1,234,567 splits into 1,234 and a rest of 567, whose first digit gives "1,234.5K"; 12,345,678
// becomes "12.34M".
std::string StringFormat::FormatCoin(std::uint64_t value) {
    if (value < cKiloFrom) {
        return GroupDigits(value);
    }
    std::string text;
    if (value < cMegaFrom) {
        text = GroupDigits(value / cThousand);
        AppendFraction(text, (value % cThousand) / 100ULL, 1);
        text += 'K';
    } else if (value < cGigaFrom) {
        text = GroupDigits(value / cMillion);
        AppendFraction(text, (value % cMillion) / 10'000ULL, 2);
        text += 'M';
    } else {
        text = GroupDigits(value / cBillion);
        AppendFraction(text, (value % cBillion) / 10'000'000ULL, 2);
        text += 'B';
    }
    return text;
}

// Rounds down to the smallest step FormatCoin shows, so two amounts have the same key exactly when
// their texts are the same: 1,234,567 and 1,234,599 both give 1,234,500.
std::uint64_t StringFormat::FormatCoinKey(std::uint64_t value) {
    const std::uint64_t step = value < cKiloFrom   ? 1ULL
                               : value < cMegaFrom ? 100ULL
                               : value < cGigaFrom ? 10'000ULL
                                                   : 10'000'000ULL;
    return value - value % step;
}

// The same units without a fraction: 1,234,567 gives "1,234K".
std::string StringFormat::FormatCoinNotFloat(std::uint64_t value) {
    if (value < cKiloFrom) {
        return GroupDigits(value);
    }
    if (value < cMegaFrom) {
        return GroupDigits(value / cThousand) + 'K';
    }
    if (value < cGigaFrom) {
        return GroupDigits(value / cMillion) + 'M';
    }
    return GroupDigits(value / cBillion) + 'B';
}
