#pragma once

#include <cstdint>
#include <string>

/// One row of the shop's item catalogue "item_data": a discount ticket or a rail upgrade. The
/// shop owns the catalogue; the wallet reads the effect of the upgrades in force through it.
struct ItemData {
    std::int32_t Type = 0;   ///< 1 discount ticket, 2 rail upgrade
    std::int32_t ID = 0;     ///< catalogue key
    std::string FileName;    ///< sprite under "sprites/shop/"
    std::string ItemName;    ///< Japanese
    float Effect = 0.0f;     ///< ticket: price factor; rail: added to the income multiplier
    std::uint64_t Price = 0; ///< coins; fixed
    std::uint64_t Exp = 0;   ///< experience granted with the purchase
    std::string ItemNameEng;

    static constexpr std::int32_t cTicketType = 1;
    static constexpr std::int32_t cRailType = 2;
    static constexpr const char* cSpriteFolder = "sprites/shop/";
};
