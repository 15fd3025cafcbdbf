// The browser build's floating-point <charconv> (engine/web/FloatText, for a libc++ without it)
// against the desktop's standard library: the same texts written, the same values read, so saves
// and tables mean the same in both builds.

#include "engine/web/FloatText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using engine::web::FloatText;

// Compares FloatText with std::to_chars and std::from_chars as the live reference, so no expected
// texts are listed by hand. Numbers from Samples are written by both sides and the texts compared;
// the reading test goes the other way, from a list of texts to an end position, an error and a
// value. Writers return the end of the text and add no terminating zero, so strings are built from
// the start and end pointers.
template <class Float> std::string Ours(Float value) {
    char text[64];
    const auto written = FloatText::Shortest(std::begin(text), std::end(text), value);
    EXPECT_EQ(written.mError, std::errc());
    return std::string(text, written.mEnd);
}

template <class Float> std::string Standard(Float value) {
    char text[64];
    const auto written = std::to_chars(std::begin(text), std::end(text), value);
    return std::string(text, written.ptr);
}

template <class Float> std::vector<Float> Samples() {
    // The shortest form is whichever of fixed and exponent notation takes fewer characters, with
    // fixed on a tie: 100 stays 100, but 1e6 becomes 1e+06. Several of these values sit near that
    // switch; others test the sign of zero and the limits of the type.
    std::vector<Float> values = {0,
                                 -0.0f,
                                 1,
                                 -1,
                                 0.1f,
                                 0.25f,
                                 2,
                                 3.5f,
                                 10,
                                 100,
                                 1e6f,
                                 1e7f,
                                 123456789.0f,
                                 1e-5f,
                                 0.0001f,
                                 1.5e-7f,
                                 1e20f,
                                 1e21f,
                                 12.5f,
                                 99.99f,
                                 1.0f / 3,
                                 std::numeric_limits<Float>::max(),
                                 std::numeric_limits<Float>::min(),
                                 std::numeric_limits<Float>::denorm_min(),
                                 std::numeric_limits<Float>::infinity(),
                                 -std::numeric_limits<Float>::infinity()};
    std::mt19937 random(42);
    std::uniform_real_distribution<double> mantissa(-10, 10);
    std::uniform_int_distribution<int> exponent(-30, 30);
    for (int i = 0; i < 3000; ++i) {
        // Picking the exponent evenly spreads the samples over many magnitudes. The largest is
        // about 10 * 1e30 = 1e31, well under the float maximum of about 3.4e38, so the cast stays
        // in range.
        values.push_back(static_cast<Float>(mantissa(random) * std::pow(10.0, exponent(random))));
    }
    for (int i = 0; i < 400; ++i) {
        values.push_back(static_cast<Float>(i) / 8); // game-like amounts: halves, quarters, eighths
    }
    return values;
}

TEST(WebFloatTextTest, ShortestTextIsTheStandardOne) {
    for (float value : Samples<float>()) {
        EXPECT_EQ(Ours(value), Standard(value)) << "float " << Standard(value);
    }
    for (float sample : Samples<float>()) {
        // The factor shifts most samples to doubles that no float can hold, so their shortest
        // texts need many more digits. Zeros and infinities stay as they are.
        const double value = static_cast<double>(sample) * 1.000000001;
        EXPECT_EQ(Ours(value), Standard(value)) << "double " << Standard(value);
    }
    // NaN is not among the samples. Comparing texts works for it, although NaN never equals
    // itself.
    EXPECT_EQ(Ours(std::numeric_limits<double>::quiet_NaN()), Standard(std::numeric_limits<double>::quiet_NaN()));
}

TEST(WebFloatTextTest, PrecisionFormatsAreTheStandardOnes) {
    for (float value : Samples<float>()) {
        for (const auto& [format, conversion] :
             {std::pair{std::chars_format::general, 'g'}, std::pair{std::chars_format::scientific, 'e'}}) {
            char ours[512];
            char theirs[512];
            // The 7 counts significant digits in general format but digits after the point in
            // scientific: 12.5 gives 12.5 in the first and 1.2500000e+01 in the second.
            const auto a = FloatText::Precise(std::begin(ours), std::end(ours), value, conversion, 7);
            const auto b = std::to_chars(std::begin(theirs), std::end(theirs), value, format, 7);
            EXPECT_EQ(std::string(ours, a.mEnd), std::string(theirs, b.ptr)) << conversion << " " << Standard(value);
        }
    }
}

TEST(WebFloatTextTest, ReadsWhatTheStandardReads) {
    // Many of these are read only in part or not at all: "2.5x" stops at the x, "1e" gives 1 and
    // leaves the e, "0x10" gives 0 and stops at the x. A leading plus or space is refused.
    const std::vector<std::string> texts = {"0",    "-0",     "1",      "0.25", "3.5",   "1e5",   "1E-3", ".5",
                                            "5.",   "-12.75", "1e",     "1e+",  "2.5x",  "inf",   "-inf", "nan",
                                            "INF",  "1e400",  "1e-400", "",     "-",     "+1",    " 1",   "0x10",
                                            "-0x1", "abc",    "1.2.3",  "007",  "1e-45", "3.4e38"};
    for (const std::string& text : texts) {
        for (double start : {7.0}) {
            // The standard leaves the variable alone on failure, so after "abc" both sides must
            // still hold the starting 7; a parser that stored 0 would be caught.
            double ours = start;
            double theirs = start;
            const auto a = FloatText::Parse(text.data(), text.data() + text.size(), ours);
            const auto b = std::from_chars(text.data(), text.data() + text.size(), theirs);
            EXPECT_EQ(a.mEnd - text.data(), b.ptr - text.data()) << '"' << text << '"';
            EXPECT_EQ(a.mError, b.ec) << '"' << text << '"';
            EXPECT_TRUE(ours == theirs || (std::isnan(ours) && std::isnan(theirs))) << '"' << text << '"';
        }
        // Float needs its own pass because its limits are narrower: "1e-45" is an ordinary double
        // but rounds to the smallest denormal float, and "3.4e38" lies just under the float
        // maximum.
        float ours = 7;
        float theirs = 7;
        const auto a = FloatText::Parse(text.data(), text.data() + text.size(), ours);
        const auto b = std::from_chars(text.data(), text.data() + text.size(), theirs);
        EXPECT_EQ(a.mEnd - text.data(), b.ptr - text.data()) << "float \"" << text << '"';
        EXPECT_EQ(a.mError, b.ec) << "float \"" << text << '"';
        EXPECT_TRUE(ours == theirs || (std::isnan(ours) && std::isnan(theirs))) << "float \"" << text << '"';
    }
}

TEST(WebFloatTextTest, ATooSmallBufferIsReported) {
    // The text 1234.5 takes six characters and cannot fit in three. As with std::to_chars, the
    // returned end is then the end of the buffer, whose contents must not be used.
    char text[3];
    const auto written = FloatText::Shortest(std::begin(text), std::end(text), 1234.5);
    EXPECT_EQ(written.mError, std::errc::value_too_large);
    EXPECT_EQ(written.mEnd, std::end(text));
}

} // namespace
