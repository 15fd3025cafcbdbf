#include "book/BookText.h"

namespace BookText {

std::string EntryNumber(std::int32_t id) { return (id > 9 ? "No.0" : "No.00") + std::to_string(id); }

std::string DetailProfit(std::uint64_t profit) {
    if (profit > 999'999'999u) {
        return std::to_string(profit / 1'000'000'000u) + "B";
    }
    if (profit > 9'999'999u) {
        return std::to_string(profit / 1'000'000u) + "M";
    }
    if (profit > 99'999u) {
        return std::to_string(profit / 1'000u) + "K";
    }
    return std::to_string(profit);
}

} // namespace BookText
