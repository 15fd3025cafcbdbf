#pragma once

#include <cstdint>
#include <string>

// Turns coin amounts into the short labels shown on the HUD, the shop and the train cards.
// Japanese and English both group digits in threes with a comma, so one formatter serves both languages.
class StringFormat {
public:
    StringFormat() = delete;

    // "12,345" below 100,000; above that a truncated value with a unit and a fixed fraction:
    // "123.4K", "12.05M", "2.50B".
    static std::string FormatCoin(std::uint64_t value);
    // The amount cut to the digits FormatCoin shows: two amounts with the same key read the
    // same, so a counter can skip formatting while its key stays.
    static std::uint64_t FormatCoinKey(std::uint64_t value);

    // A float as "%.7g" writes it, the float's plain text form: "5", "4.999992", "12.5".
    static std::string FloatText(float value);

    // Same ranges as FormatCoin but without the fraction: "123K", "12M", "2B".
    static std::string FormatCoinNotFloat(std::uint64_t value);

    // Decimal digits grouped in threes from the right: 1234567 -> "1,234,567".
    static std::string GroupDigits(std::uint64_t value);

    // A percentage to the nearest tenth, without a fraction when it is whole and without the
    // noise of single precision: 4.999992 -> "5", 12.5 -> "12.5", -3 -> "-3". Values beyond a
    // billion and non-finite ones read "0".
    static std::string Percent(float value);
};
