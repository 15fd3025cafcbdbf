#include "foundation/StringFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {
struct CoinCase {
    std::uint64_t mValue;
    const char* mWithFraction;
    const char* mWithoutFraction;
};

// Each unit range is covered at its first value, inside, and at its last value, where truncation
// must never round up into the next unit.
constexpr CoinCase cCoinCases[] = {
    {0ULL, "0", "0"},
    {999ULL, "999", "999"},
    {1'000ULL, "1,000", "1,000"},
    {99'999ULL, "99,999", "99,999"},
    {100'000ULL, "100.0K", "100K"},
    {123'456ULL, "123.4K", "123K"},
    {1'234'567ULL, "1,234.5K", "1,234K"},
    {9'999'999ULL, "9,999.9K", "9,999K"},
    {10'000'000ULL, "10.00M", "10M"},
    {12'050'000ULL, "12.05M", "12M"},
    {12'345'678ULL, "12.34M", "12M"},
    {999'999'999ULL, "999.99M", "999M"},
    {1'000'000'000ULL, "1.00B", "1B"},
    {2'500'000'000ULL, "2.50B", "2B"},
    {std::numeric_limits<std::uint64_t>::max(), "18,446,744,073.70B", "18,446,744,073B"},
};
} // namespace

TEST(StringFormatTest, FormatsCoinsInEveryUnitRange) {
    for (const CoinCase& coinCase : cCoinCases) {
        SCOPED_TRACE(coinCase.mValue);
        EXPECT_EQ(StringFormat::FormatCoin(coinCase.mValue), coinCase.mWithFraction);
        EXPECT_EQ(StringFormat::FormatCoinNotFloat(coinCase.mValue), coinCase.mWithoutFraction);
    }
}

TEST(StringFormatTest, GroupsDigitsInThreesFromTheRight) {
    EXPECT_EQ(StringFormat::GroupDigits(7), "7");
    EXPECT_EQ(StringFormat::GroupDigits(100'000), "100,000");
    EXPECT_EQ(StringFormat::GroupDigits(1'000'000), "1,000,000");
    EXPECT_EQ(StringFormat::GroupDigits(12'345'678), "12,345,678");
}

// Percentages come from single-precision table values (1.05 x 100 - 100 is 4.999992): they read
// as the whole or tenth percentage meant, and nothing odd comes out of odd input.
TEST(StringFormatTest, PercentagesReadAsTheTableMeansThem) {
    const std::pair<float, const char*> cases[] = {
        {1.05f * 100.0f - 100.0f, "5"},
        {100.0f - 0.95f * 100.0f, "5"},
        {12.5f, "12.5"},
        {66.7f, "66.7"},
        {0.0f, "0"},
        {-0.04f, "0"},
        {-3.0f, "-3"},
        {200.0f, "200"},
        {1e12f, "0"},
        {std::numeric_limits<float>::quiet_NaN(), "0"},
        {-std::numeric_limits<float>::infinity(), "0"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(StringFormat::Percent(value), text) << value;
    }
}

// The rolling coin counter formats again only when the key moves: amounts with one key must read
// the same, and the key must move whenever the text does (or the counter would show a stale text).
TEST(StringFormatTest, AmountsWithOneKeyReadTheSame) {
    std::vector<std::uint64_t> values;
    for (const CoinCase& coinCase : cCoinCases) {
        for (std::uint64_t offset = 0; offset < 300; ++offset) {
            values.push_back(coinCase.mValue - std::min<std::uint64_t>(coinCase.mValue, offset));
            values.push_back(coinCase.mValue + std::min<std::uint64_t>(offset, ~coinCase.mValue));
        }
    }
    std::mt19937_64 random(11);
    for (int i = 0; i < 20000; ++i) {
        values.push_back(random() >> (random() % 64));
    }
    for (const std::uint64_t value : values) {
        const std::uint64_t next = value == std::numeric_limits<std::uint64_t>::max() ? value : value + 1;
        const bool sameKey = StringFormat::FormatCoinKey(value) == StringFormat::FormatCoinKey(next);
        const bool sameText = StringFormat::FormatCoin(value) == StringFormat::FormatCoin(next);
        ASSERT_EQ(sameKey, sameText) << value;
    }
}
