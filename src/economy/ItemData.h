#pragma once

#include <cstdint>
#include <string>

/// One row of the shop's item catalogue "item_data": a discount ticket or a rail upgrade. The
/// shop owns the catalogue; the wallet reads the effect of the upgrades in force through it.
struct ItemData {
    std::int32_t mType = 0;   ///< 1 discount ticket, 2 rail upgrade
    std::int32_t mID = 0;     ///< catalogue key
    std::string mFileName;    ///< sprite under "sprites/shop/"
    std::string mItemName;    ///< Japanese
    float mEffect = 0.0f;     ///< ticket: price factor; rail: added to the income multiplier
    std::uint64_t mPrice = 0; ///< coins; fixed
    std::uint64_t mExp = 0;   ///< experience granted with the purchase
    std::string mItemNameEng;

    static constexpr std::int32_t cTicketType = 1;
    static constexpr std::int32_t cRailType = 2;
};
