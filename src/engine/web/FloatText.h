#pragma once

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace engine::web {

/// Floating-point text as C++17's <charconv> writes and reads it, for a standard library that
/// has only the integer half (emscripten 3.1.6's libc++). The "C" locale's printf and strtod do
/// the digits; these functions give them the shapes of to_chars and from_chars.
struct FloatText {
    struct Parsed {
        const char* mEnd = nullptr; ///< where the number ends (the start when there is none)
        std::errc mError{};
    };
    struct Written {
        char* mEnd = nullptr;
        std::errc mError{};
    };

    /// from_chars(first, last, value) in the general format: an optional "-" (no "+", no
    /// spaces, no "0x"), digits with an optional point and exponent, or inf, infinity, nan.
    /// Out of range (overflow or underflow) leaves `value` as it was.
    template <class Float> static Parsed Parse(const char* first, const char* last, Float& value) {
        const char* start = first;
        if (first != last && *first == '-') {
            ++first;
        }
        if (first == last ||
            !(IsDigit(*first) || *first == '.' || *first == 'i' || *first == 'I' || *first == 'n' || *first == 'N')) {
            return {start, std::errc::invalid_argument};
        }
        std::string text(start, last);
        // strtod would read hexadecimal after "0x"; from_chars reads the "0" alone.
        const std::size_t digits = static_cast<std::size_t>(first - start);
        if (text.size() > digits + 1 && text[digits] == '0' && (text[digits + 1] == 'x' || text[digits + 1] == 'X')) {
            text.resize(digits + 1);
        }
        char* end = nullptr;
        errno = 0;
        const Float parsed = ParseWith<Float>(text.c_str(), &end);
        if (end == text.c_str()) {
            return {start, std::errc::invalid_argument};
        }
        const char* stop = start + (end - text.c_str());
        // strtod also reports ERANGE for a result that is merely subnormal; from_chars only
        // for one beyond the type (infinite) or too small to be told from zero.
        if (errno == ERANGE && (parsed == 0 || std::isinf(parsed))) {
            return {stop, std::errc::result_out_of_range};
        }
        value = parsed;
        return {stop, std::errc()};
    }

    /// to_chars(first, last, value): the shortest text that reads back as `value`, in fixed or
    /// scientific notation, whichever is shorter (fixed on a tie).
    template <class Float> static Written Shortest(char* first, char* last, Float value) {
        if (!std::isfinite(value)) {
            return Copy(first, last, Special(value));
        }
        // The fewest significant digits that read back as the same value.
        constexpr int cMaxDigits = sizeof(Float) == sizeof(float) ? 9 : 17;
        char scientific[64];
        int precision = 0;
        for (; precision < cMaxDigits; ++precision) {
            std::snprintf(scientific, sizeof scientific, "%.*e", precision, static_cast<double>(value));
            if (ParseWith<Float>(scientific, nullptr) == value) {
                break;
            }
        }
        // "-d.ddde+XX": the sign, the digits and the exponent.
        const char* text = scientific;
        std::string sign;
        if (*text == '-') {
            sign = "-";
            ++text;
        }
        const char* at = std::strchr(text, 'e');
        const int exponent = std::atoi(at + 1);
        // The same digits in fixed notation: printf's "%.*f" with as many decimals as the
        // digits reach (a large number prints all its integer digits, exactly, as to_chars does).
        char fixedText[512];
        const int decimals = std::max(0, precision - exponent);
        std::snprintf(fixedText, sizeof fixedText, "%.*f", decimals, static_cast<double>(value));
        const std::string fixed = fixedText[0] == '-' ? fixedText + 1 : fixedText;
        // printf already wrote the scientific form with the sign, as to_chars does.
        const std::string chosen =
            sign.size() + fixed.size() <= std::strlen(scientific) ? sign + fixed : std::string(scientific);
        return Copy(first, last, chosen);
    }

    /// to_chars(first, last, value, format, precision): printf's "%.*g" for the general format,
    /// "%.*f" for fixed and "%.*e" for scientific (`conversion` is 'g', 'f' or 'e').
    template <class Float>
    static Written Precise(char* first, char* last, Float value, char conversion, int precision) {
        if (!std::isfinite(value)) {
            return Copy(first, last, Special(value));
        }
        const char format[] = {'%', '.', '*', conversion, '\0'};
        const int digits = precision < 0 ? 6 : precision;
        const int size = std::snprintf(nullptr, 0, format, digits, static_cast<double>(value));
        std::string text(static_cast<std::size_t>(size > 0 ? size : 0) + 1, '\0');
        std::snprintf(text.data(), text.size(), format, digits, static_cast<double>(value));
        text.pop_back();
        return Copy(first, last, text);
    }

private:
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    template <class Float> static Float ParseWith(const char* text, char** end) {
        if constexpr (sizeof(Float) == sizeof(float)) {
            return std::strtof(text, end);
        } else {
            return std::strtod(text, end);
        }
    }

    template <class Float> static std::string Special(Float value) {
        const std::string sign = std::signbit(value) ? "-" : "";
        return sign + (std::isnan(value) ? "nan" : "inf");
    }

    static Written Copy(char* first, char* last, const std::string& text) {
        if (static_cast<std::size_t>(last - first) < text.size()) {
            return {last, std::errc::value_too_large};
        }
        std::memcpy(first, text.data(), text.size());
        return {first + text.size(), std::errc()};
    }
};

} // namespace engine::web
