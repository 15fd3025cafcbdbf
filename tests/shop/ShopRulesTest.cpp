/*
 * Pins down the shop's arithmetic and ordering without starting a game: which level is on sale,
 * what a train costs, how items are ordered and marked, and how effects are worded. Inputs and
 * expected results sit in small tables, many of them at the edge where single precision and
 * truncation decide the last coin. The last tests read catalogue rows, first handmade ones with
 * errors and then the shipped file, whose ladders must keep climbing.
 */
#include "shop/ShopRules.h"
#include "foundation/CSVReader.h"
#include "shop/ShopManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using ShopRules::eItemRow;

// The level on sale trails the highest train by a gap that widens: none at level 1, 2 at level 5,
// 3 at level 8 and 4 from level 11 on. With no train yet (0) level 1 is still sold.
TEST(ShopRulesTest, LevelOnSaleFollowsTheHighestTrain) {
    const struct {
        int mHighest;
        int mOnSale;
    } cases[] = {{0, 1}, {1, 1}, {2, 1},  {3, 2},  {4, 2},  {5, 3},   {6, 4},  {7, 4},
                 {8, 5}, {9, 6}, {10, 7}, {11, 7}, {12, 8}, {20, 16}, {28, 24}};
    for (const auto& c : cases) {
        EXPECT_EQ(ShopRules::LevelOnSale(c.mHighest), c.mOnSale) << "highest " << c.mHighest;
    }
}

// The price is base x 1.175^count x ticket, with the factors held as floats and the fraction cut
// off. So 120 after one purchase is 140.99999, charged as 140, and 120 with a 0.95 ticket is
// 113.99999, charged as 113. Rounding to nearest would be one coin too high in both.
TEST(ShopRulesTest, PricesGrowWithEachPurchaseInSinglePrecisionAndFallWithTheTicket) {
    const struct {
        std::uint64_t mBase;
        int mCount;
        std::optional<float> mTicket;
        std::uint64_t mShown;
    } cases[] = {
        {1000, 0, std::nullopt, 1000}, {1000, 1, std::nullopt, 1174}, // 1.175f is 1.17499995...: not 1175
        {1000, 0, 0.9f, 899},                                         // 0.9f is 0.89999997...
        {1000, 2, std::nullopt, 1380},                                // 1.175f^2 = 1.3806249 in single precision
        {120, 1, std::nullopt, 140},   {120, 0, 0.95f, 113},          {0, 5, std::nullopt, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShopRules::WholeCoins(ShopRules::TrainPrice(c.mBase, c.mCount, c.mTicket)), c.mShown)
            << c.mBase << " after " << c.mCount;
    }
    // TrainPrice keeps the fraction. Only WholeCoins drops it, so a caller comparing the raw price
    // with a coin count gets a different answer at the edge.
    EXPECT_LT(ShopRules::TrainPrice(1000, 1, std::nullopt), 1175.0);
    EXPECT_GT(ShopRules::TrainPrice(1000, 1, std::nullopt), 1174.99);
    // An absurd count saturates instead of wrapping.
    EXPECT_EQ(ShopRules::NextCount(std::numeric_limits<std::int32_t>::max()), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(ShopRules::NextCount(4), 5);
    // A growth of 1.175^100000 is beyond any floating-point range. Converting such a value to an
    // integer is undefined in C++, so WholeCoins has to clamp it first.
    EXPECT_EQ(ShopRules::WholeCoins(ShopRules::TrainPrice(6660000000000ull, 100000, std::nullopt)),
              std::numeric_limits<std::uint64_t>::max());
}

// Entry i holds the type of item i + 1: items 1 to 10 are tickets and 11 to 20 are rails.
std::vector<std::int32_t> Types() {
    std::vector<std::int32_t> types(20, ShopRules::cRailType);
    std::fill(types.begin(), types.begin() + 10, ShopRules::cTicketType);
    return types;
}

// Both ends are included, and a first above last gives an empty list.
std::vector<std::int32_t> Range(int first, int last) {
    std::vector<std::int32_t> ids;
    for (int id = first; id <= last; ++id) {
        ids.push_back(id);
    }
    return ids;
}

TEST(ShopRulesTest, TheTwoItemsOnSaleKeepToTheTopTicketFirst) {
    std::vector<std::int32_t> order = Range(1, 20);
    // The last two arguments are the identifiers of the highest rail and ticket owned, in that
    // order, with 0 for none. Nothing is owned here, so ticket 1 and rail 11 lead and the rest
    // keep their order.
    ShopRules::ReorderItems(order, Types(), 0, 0);
    std::vector<std::int32_t> expected{1, 11};
    for (int id : Range(2, 10)) {
        expected.push_back(id);
    }
    for (int id : Range(12, 20)) {
        expected.push_back(id);
    }
    EXPECT_EQ(order, expected);

    // Ticket 1 bought: ticket 2 goes to the top, rail 11 stays second, ticket 1 below them.
    ShopRules::ReorderItems(order, Types(), 0, 1);
    EXPECT_EQ(std::vector<std::int32_t>(order.begin(), order.begin() + 4), (std::vector<std::int32_t>{2, 11, 1, 3}));

    // Every ticket owned: only the next rail is on sale, in the second place.
    std::vector<std::int32_t> late = Range(1, 20);
    // Rail 13 is the highest owned, so rail 14 takes the second place. No ticket is left to move,
    // so item 1 stays first.
    ShopRules::ReorderItems(late, Types(), 13, 10);
    EXPECT_EQ(late[1], 14);
    EXPECT_EQ(late[0], 1);
}

// An owned level is the identifier of the last item bought of that kind. Items up to it are owned,
// the next one is on sale and the rest are locked. With level 0 the first of the kind is on sale,
// ticket 1 or rail 11. The two kinds do not affect each other: with ticket 10 owned, rail 11 is
// still only on sale.
TEST(ShopRulesTest, RowsAreLockedOnSaleOrOwnedByTheWalletsLevels) {
    const struct {
        int mId;
        int mRail;
        int mDiscount;
        eItemRow mRow;
    } cases[] = {
        {1, 0, 0, eItemRow::ONSALE},   {11, 0, 0, eItemRow::ONSALE},  {2, 0, 0, eItemRow::LOCKED},
        {12, 0, 0, eItemRow::LOCKED},  {1, 0, 1, eItemRow::OWNED},    {2, 0, 1, eItemRow::ONSALE},
        {11, 11, 0, eItemRow::OWNED},  {12, 11, 0, eItemRow::ONSALE}, {10, 0, 10, eItemRow::OWNED},
        {11, 0, 10, eItemRow::ONSALE}, {20, 20, 10, eItemRow::OWNED}, {19, 20, 10, eItemRow::OWNED},
    };
    for (const auto& c : cases) {
        const int type = c.mId <= 10 ? ShopRules::cTicketType : ShopRules::cRailType;
        EXPECT_EQ(ShopRules::PlaceItem(c.mId, type, c.mRail, c.mDiscount).mRow, c.mRow)
            << "item " << c.mId << " rail " << c.mRail << " discount " << c.mDiscount;
    }
    // The place is set only for a row on sale: 0 for the ticket, 1 for the rail. A locked row has
    // none, so the optional is empty.
    EXPECT_EQ(ShopRules::PlaceItem(2, ShopRules::cTicketType, 0, 1).mPlace, 0);
    EXPECT_EQ(ShopRules::PlaceItem(12, ShopRules::cRailType, 11, 1).mPlace, 1);
    EXPECT_FALSE(ShopRules::PlaceItem(3, ShopRules::cTicketType, 0, 1).mPlace);
}

// The shop and the profile write an item's effect alike: the whole percentage the table means,
// the number and its sign apart in English ("5% OFF"), no English words in Japanese.
TEST(ShopRulesTest, EffectTextsInBothLanguages) {
    // Rails count up from 1 and tickets down from 1: 1.3 reads as 30 percent up and 0.95 as 5
    // percent off. Rounding must come before printing, or 1.05f would show as 4.999992. A fraction
    // is kept only where there is one, as in 1 - 0.333 = 66.7 percent.
    const struct {
        int mType;
        int mId;
        float mEffect;
        bool mJapanese;
        const char* mText;
    } cases[] = {
        {2, 11, 1.05f, false, "Income 5% UP"}, // 4.999992 in single precision
        {2, 12, 1.05f, false, "Income 5% UP"},     {2, 15, 1.3f, false, "Income 30% UP"},
        {2, 20, 3.0f, false, "Income 200% UP"}, // three times the income, as the profile says
        {2, 13, 3.0f, true, "収益200%アップ"},     {2, 19, 2.0f, false, "Income 100% UP"},
        {1, 1, 0.95f, false, "All trains 5% OFF"}, {1, 1, 0.95f, true, "全電車5%オフ"},
        {1, 2, 0.9f, false, "All trains 10% OFF"}, {1, 3, 0.333f, false, "All trains 66.7% OFF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShopRules::EffectText(c.mType, c.mId, c.mEffect, c.mJapanese), c.mText) << c.mId << " " << c.mEffect;
    }
    EXPECT_FALSE(ShopRules::EffectText(3, 21, 1.0f, false)) << "other kinds keep the template's text";
}

// Returns the data rows only. The first row is the header, so the file must have at least that row
// for the erase to be valid.
CSVReader::Table ShippedCatalogue() {
    std::ifstream file(std::string(RAILYARD_DATA_DIR) + "/csv/item_data.csv");
    std::stringstream text;
    text << file.rdbuf();
    CSVReader::Table rows = CSVReader::SplitRows(text.str());
    rows.erase(rows.begin());
    return rows;
}

TEST(ShopRulesTest, CatalogueReadingStopsAtTheFirstBadRow) {
    std::string error;
    EXPECT_TRUE(ShopManager::ParseCatalogue({}, error).empty()) << "a header only";
    EXPECT_TRUE(error.empty());
    const CSVReader::Table rows = {
        {"1", "1", "ticket01", "a", "0.95", "100", "1", "A"},
        {"1", "2", "ticket02", "b", "zero", "200", "2", "B"},
        {"1", "3", "ticket03", "c", "0.85", "300", "3", "C"},
    };
    // The second row has "zero" where a number belongs. Reading ends there, so the third row is
    // left out although it is well formed, and the error quotes the offending text.
    const auto items = ShopManager::ParseCatalogue(rows, error);
    EXPECT_EQ(items.size(), 1u);
    EXPECT_NE(error.find("zero"), std::string::npos) << error;
    // A repeated identifier counts as a bad row too: the first copy is kept, and reading stops
    // before row 3.
    const CSVReader::Table twice = {rows[0], rows[0], rows[2]};
    EXPECT_EQ(ShopManager::ParseCatalogue(twice, error).size(), 1u);
    EXPECT_NE(error.find("twice"), std::string::npos) << error;
}

TEST(ShopRulesTest, TheShippedLaddersClimbInStepWithTheTrains) {
    std::string error;
    const auto items = ShopManager::ParseCatalogue(ShippedCatalogue(), error);
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_EQ(items.size(), 20u);
    for (int id = 1; id <= 20; ++id) {
        // The at() below throws on an absent identifier, so presence is asserted first.
        ASSERT_TRUE(items.count(id)) << id;
        const ShopManager::ItemData& item = items.at(id);
        EXPECT_EQ(item.mType, id <= 10 ? 1 : 2) << id;
        EXPECT_FALSE(item.mItemName.empty() || item.mItemNameEng.empty()) << id;
        EXPECT_GT(item.mExp, 0u) << id;
        // Every step reads as a whole percentage in both languages.
        for (bool japanese : {true, false}) {
            const std::string text = *ShopRules::EffectText(item.mType, item.mID, item.mEffect, japanese);
            EXPECT_EQ(text.find('.'), std::string::npos) << text;
        }
        // Items 1 and 11 begin their ladders and have no earlier step to be compared with.
        if (id != 1 && id != 11) {
            const ShopManager::ItemData& before = items.at(id - 1);
            // Steps 9 and 10 are bought with a yard at or near the top level, whose income no longer grows
            // tenfold from one step to the next: they cost over twice the step before.
            const bool last = id == 9 || id == 10 || id == 19 || id == 20;
            const std::uint64_t growth = last ? 2 : 10;
            EXPECT_GT(item.mPrice, before.mPrice * growth)
                << "each step costs over " << growth << " times the one before: " << id;
            EXPECT_GT(item.mExp, before.mExp) << id;
            // A ticket's effect multiplies the price, so a better ticket has a smaller number. A
            // rail's multiplies the income, so a better rail has a larger one.
            if (item.mType == 1) {
                EXPECT_LT(item.mEffect, before.mEffect) << id;
            } else {
                EXPECT_GT(item.mEffect, before.mEffect) << id;
            }
        }
    }
    EXPECT_LT(items.at(10).mEffect, 1.0f);
    EXPECT_GT(items.at(1).mEffect, 0.0f);
    EXPECT_GT(items.at(11).mEffect, 1.0f) << "the first rail already adds to a plain payment";
    // The first rung is within reach of the first rank-up's 3,300 coins, the ticket before the rail.
    EXPECT_LT(items.at(1).mPrice, items.at(11).mPrice);
    EXPECT_LT(items.at(11).mPrice, 3300u);
}

} // namespace
