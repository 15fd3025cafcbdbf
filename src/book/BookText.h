#pragma once

#include <cstdint>
#include <string>

/// The texts of the train book that are pure functions of a number: the entry number and the
/// income of the detail card.
namespace BookText {

/// "No.005", "No.012", "No.050": two zeros before a one-digit identifier, one before longer ones.
std::string EntryNumber(std::int32_t id);

/// The income of the detail card, written as the shop and the book's entries write a train's
/// income (StringFormat::FormatCoinNotFloat: "3,300", "123K", "12M").
std::string DetailProfit(std::uint64_t profit);

} // namespace BookText
