/*
 * Works out what the shop sells, at what price and in which row order, from plain numbers alone.
 * Nothing here keeps state or touches a window, so equal inputs give equal answers. ReorderItems
 * asks PlaceItem about every row and applies the places it returns, so the two agree on what is on
 * sale.
 */
#include "shop/ShopRules.h"

#include "foundation/StringFormat.h"

#include "economy/Amount.h"
#include "foundation/GameText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace ShopRules {

std::int32_t LevelOnSale(std::int32_t highestTrain) {
    if (highestTrain <= 2) {
        return 1;
    }
    // The gap to the highest train grows from 1 at level 3 to 3 at level 10, then stays at 4.
    // Levels 10 and 11 therefore both give 7, and 12 gives 8.
    switch (highestTrain) {
    case 3:
    case 4:
        return 2;
    case 5:
        return 3;
    case 6:
    case 7:
        return 4;
    case 8:
        return 5;
    case 9:
        return 6;
    case 10:
        return 7;
    default:
        return highestTrain - 4;
    }
}

double TrainPrice(std::uint64_t basePrice, std::int32_t count, std::optional<float> ticketEffect) {
    const float growth = std::pow(cPriceGrowth, static_cast<float>(count)); // single precision on purpose
    double price = static_cast<double>(basePrice) * static_cast<double>(growth);
    if (ticketEffect) {
        price *= static_cast<double>(*ticketEffect);
    }
    return price;
}

std::int32_t NextCount(std::int32_t count) {
    return count < std::numeric_limits<std::int32_t>::max() ? count + 1 : count;
}

std::uint64_t WholeCoins(double price) { return TruncateToAmount(price); }

ItemPlacement PlaceItem(std::int32_t id, std::int32_t type, std::int32_t rail, std::int32_t discount) {
    const std::int32_t nowrail = rail == 0 ? 10 : rail; // rails start at 11: "none" reads as 10
    // With no rail, nowrail is 10 and item 11 is on sale; with rail 12 it is item 13.
    if (id == nowrail + 1) {
        return {eItemRow::ONSALE, 1};
    }
    // The type test matters at ticket 10: item 11 would match by number, but it is a rail.
    if (id == discount + 1 && type == cTicketType) {
        return {eItemRow::ONSALE, 0};
    }
    const bool owned = (type == cTicketType && id <= discount) || (type == cRailType && id <= nowrail);
    return {owned ? eItemRow::OWNED : eItemRow::LOCKED, std::nullopt};
}

void ReorderItems(std::vector<std::int32_t>& order, const std::vector<std::int32_t>& types, std::int32_t rail,
                  std::int32_t discount) {
    // Tickets have the lower identifiers, so the next ticket reaches the top before the next rail
    // takes the second place. With ticket 3 and rail 12 the list becomes 4, 13, 1, 2, 3, 5 and so
    // on. In the opposite order the ticket would push the rail down to third.
    for (std::int32_t id = 1; id <= static_cast<std::int32_t>(types.size()); ++id) {
        const ItemPlacement placement = PlaceItem(id, types[static_cast<std::size_t>(id - 1)], rail, discount);
        const auto at = std::find(order.begin(), order.end(), id);
        if (!placement.mPlace || at == order.end()) {
            continue;
        }
        order.erase(at);
        const auto place = static_cast<std::size_t>(std::min<int>(*placement.mPlace, static_cast<int>(order.size())));
        order.insert(order.begin() + static_cast<std::ptrdiff_t>(place), id);
    }
}

std::optional<std::string> EffectText(std::int32_t type, std::int32_t /*id*/, float effect, bool japanese) {
    // Whole percentages as the table means them (a rail of 1.05 is 5 %, not its float's
    // 4.999992), written as the profile writes them.
    if (type == cTicketType) {
        // The effect is a price factor: 0.95 gives 100 - 95, a 5 % discount.
        return GameTextIn("shop.ticket_effect", japanese, {StringFormat::Percent(100.0f - effect * 100.0f)});
    }
    if (type == cRailType) {
        // The increase, for every rail: 3 times the income is 200 % more.
        return GameTextIn("shop.rail_effect", japanese, {StringFormat::Percent(effect * 100.0f - 100.0f)});
    }
    return std::nullopt;
}

} // namespace ShopRules
