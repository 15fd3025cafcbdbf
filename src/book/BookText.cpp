/*
 * Turns a train's identifier and income into the strings shown in the book.
 */
#include "book/BookText.h"

#include "foundation/StringFormat.h"

namespace BookText {

std::string EntryNumber(std::int32_t id) { return (id > 9 ? "No.0" : "No.00") + std::to_string(id); }

std::string DetailProfit(std::uint64_t profit) { return StringFormat::FormatCoinNotFloat(profit); }

} // namespace BookText
