#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// The shop's rules as plain functions of their inputs: the level on sale, train prices, which
/// upgrade rows are on sale and where they stand in the list, and the effect texts. The shop's
/// windows only apply them.
namespace ShopRules {

constexpr float cPriceGrowth = 1.175f; ///< each coin purchase of a level makes the next one dearer
constexpr std::int32_t cTicketType = 1;
constexpr std::int32_t cRailType = 2;
constexpr std::int32_t cFirstItem = 1;
constexpr std::int32_t cLastItem = 20;
constexpr std::int32_t cLastTicket = 10;

/// The highest train level the shop sells, from the highest level the player ever had.
std::int32_t LevelOnSale(std::int32_t highestTrain);

/// The unrounded price (coins) of a level with base price `basePrice` after `count` coin purchases
/// of it, with the price factor of the ticket in force (none: full price). The growth factor's
/// power is taken in single precision and the product in double precision, so 1000 after one
/// purchase is 1174.99995..., which the shop rows show as 1174.
double TrainPrice(std::uint64_t basePrice, std::int32_t count, std::optional<float> ticketEffect);
/// The purchase count after one more purchase; it stops at the largest count rather than wrap.
std::int32_t NextCount(std::int32_t count);
/// A price truncated toward zero to whole coins (saturating; nothing below 0).
std::uint64_t WholeCoins(double price);

/// What an upgrade row shows.
enum class eItemRow { LOCKED, ONSALE, OWNED };

/// Where an upgrade row stands with the wallet's levels: `rail` is the rail in force (0 or 11 to
/// 20), `discount` the ticket in force (0 to 10). A row on sale also gets the place it moves to:
/// the next ticket goes to the top of the list (0), the next rail to the second place (1).
struct ItemPlacement {
    eItemRow mRow = eItemRow::LOCKED;
    std::optional<int> mPlace;
};
ItemPlacement PlaceItem(std::int32_t id, std::int32_t type, std::int32_t rail, std::int32_t discount);

/// One frame of the upgrade list: every row, in the order the rows were made (identifier order),
/// moves itself to its place when it is on sale. `order` is the list top to bottom, `types` the
/// item type of each identifier 1 to 20 (index id - 1).
void ReorderItems(std::vector<std::int32_t>& order, const std::vector<std::int32_t>& types, std::int32_t rail,
                  std::int32_t discount);

/// The effect text of an item in the given language: "All trains 5% OFF", "収益5%アップ", in whole
/// percentages (StringFormat::Percent); none for kinds other than tickets and rails (the
/// template's text stays).
std::optional<std::string> EffectText(std::int32_t type, std::int32_t id, float effect, bool japanese);

} // namespace ShopRules
