// Reads the balance tables under data/csv exactly as shipped and checks the rules the game relies on.
// RAILYARD_DATA_DIR points at the data folder, e.g. -DRAILYARD_DATA_DIR="/work/main/data".

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#ifndef RAILYARD_DATA_DIR
#error "RAILYARD_DATA_DIR must name the data folder"
#endif

namespace {
using Row = std::vector<std::string>;

struct Table {
    std::string mRawText;
    Row mHeader;
    std::vector<Row> mRows;
};

constexpr std::size_t cTrainColumns = 10;
constexpr std::size_t cRankColumns = 7;
constexpr std::size_t cRewardColumns = 4;
constexpr std::size_t cBoxColumns = 3;

constexpr int cMaxLevel = 28;
constexpr int cFirstRank = 1;
constexpr int cLastRank = 30;
constexpr std::uint64_t cMaxYardSlots = 15;
constexpr std::uint64_t cMaxRunningTrains = 8;
constexpr std::uint64_t cFirstYardSlots = 6;
constexpr std::uint64_t cFirstRunningTrains = 2;
constexpr double cMinSpeed = 0.10;
constexpr double cMaxSpeed = 0.34;
constexpr double cBoostedSpeedLimit = 0.7;

Row SplitLine(const std::string& line) {
    Row fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = line.find(',', start);
        fields.push_back(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) {
            return fields;
        }
        start = comma + 1;
    }
}

// Loads data/csv/<name>; the first line becomes the header. An empty table means the file could not be read.
Table LoadTable(const std::string& name) {
    Table table;
    std::ifstream file(std::string(RAILYARD_DATA_DIR) + "/csv/" + name, std::ios::binary);
    if (!file) {
        ADD_FAILURE() << "cannot open " << name;
        return table;
    }
    table.mRawText.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    std::istringstream lines(table.mRawText);
    std::string line;
    bool first = true;
    while (std::getline(lines, line)) {
        if (first) {
            table.mHeader = SplitLine(line);
            first = false;
        } else {
            table.mRows.push_back(SplitLine(line));
        }
    }
    return table;
}

std::optional<std::uint64_t> ParseUnsigned(std::string_view text) {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> ParseReal(std::string_view text) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Parses a numeric cell, reporting the table position on failure; 0 stands in for a bad cell.
std::uint64_t Unsigned(const Row& row, std::size_t column, const char* table) {
    const std::optional<std::uint64_t> value = ParseUnsigned(row.at(column));
    EXPECT_TRUE(value.has_value()) << table << ": '" << row.at(column) << "' in column " << column
                                   << " is not an unsigned integer";
    return value.value_or(0);
}

void ExpectShape(const Table& table, std::size_t columns, const char* name) {
    EXPECT_EQ(table.mHeader.size(), columns) << name << " header";
    for (std::size_t i = 0; i < table.mRows.size(); ++i) {
        EXPECT_EQ(table.mRows[i].size(), columns) << name << " row " << i + 1;
        for (const std::string& field : table.mRows[i]) {
            EXPECT_FALSE(field.empty()) << name << " row " << i + 1 << " has an empty field";
        }
    }
}

void ExpectPlainText(const Table& table, const char* name) {
    EXPECT_EQ(table.mRawText.find('\r'), std::string::npos) << name << " contains a carriage return";
    EXPECT_NE(table.mRawText.rfind("\xEF\xBB\xBF", 0), 0U) << name << " starts with a byte order mark";
    EXPECT_EQ(table.mRawText.find('"'), std::string::npos) << name << " uses quoting, which the loader does not read";
    ASSERT_FALSE(table.mRawText.empty()) << name << " is empty";
    EXPECT_EQ(table.mRawText.back(), '\n') << name << " does not end with a line break";
}

struct TrainRow {
    std::uint64_t mId = 0;
    std::uint64_t mLevel = 0;
    double mSpeed = 0.0;
    std::uint64_t mProfit = 0;
    std::uint64_t mPrice = 0;
};

std::vector<TrainRow> ReadTrains(const Table& table) {
    std::vector<TrainRow> trains;
    for (const Row& row : table.mRows) {
        if (row.size() != cTrainColumns) {
            continue;
        }
        TrainRow train;
        train.mId = Unsigned(row, 0, "train_data");
        train.mLevel = Unsigned(row, 3, "train_data");
        const std::optional<double> speed = ParseReal(row[4]);
        EXPECT_TRUE(speed.has_value()) << "train " << row[0] << " speed '" << row[4] << "'";
        train.mSpeed = speed.value_or(0.0);
        train.mProfit = Unsigned(row, 5, "train_data");
        train.mPrice = Unsigned(row, 6, "train_data");
        trains.push_back(train);
    }
    return trains;
}

// The four lucky outcomes of a merge, fixed by the merge rules: dropping a train of level `mDropped` can make the
// special `mId` instead of the next level, and pays `mBonus` experience on top of the merge's own experience.
// `mTypicalRank` is the lowest rank a player is planned to have once trains of that level exist; data/README.md
// explains the estimate.
struct SpecialOutcome {
    std::uint64_t mDropped;
    std::uint64_t mId;
    std::uint64_t mBonus;
    int mTypicalRank;
};
constexpr SpecialOutcome cSpecialOutcomes[] = {
    {6, 50, 20000, 5}, {13, 51, 2000000, 10}, {20, 52, 200000000, 15}, {27, 53, 2000000000, 20}};
constexpr std::uint64_t cStrongestTrain = 53;
constexpr int cTopRank = 29;           ///< ranks stop rising here
constexpr int cMaxRanksFromABonus = 3; ///< a special merge is a great moment, not a skipped chapter

std::map<std::uint64_t, TrainRow> TrainsById() {
    std::map<std::uint64_t, TrainRow> byId;
    for (const TrainRow& train : ReadTrains(LoadTable("train_data.csv"))) {
        byId[train.mId] = train;
    }
    return byId;
}

// The experience at which each rank is reached, indexed by rank (index 0 unused); empty when the table is damaged.
std::vector<std::uint64_t> RankThresholds() {
    const Table table = LoadTable("user_data_info.csv");
    std::vector<std::uint64_t> thresholds(1, 0);
    for (const Row& row : table.mRows) {
        if (row.size() != cRankColumns || Unsigned(row, 0, "user_data_info") != thresholds.size()) {
            ADD_FAILURE() << "rank table rows are not 1, 2, 3 ...";
            return {};
        }
        thresholds.push_back(Unsigned(row, 1, "user_data_info"));
    }
    return thresholds;
}

// The rank reached from `rank` with `exp` experience in all, as the game ranks up: one step at a time while the
// experience reaches the next threshold, never beyond the top rank.
int RankAfter(const std::vector<std::uint64_t>& thresholds, int rank, std::uint64_t exp) {
    while (rank < cTopRank && static_cast<std::size_t>(rank + 1) < thresholds.size() &&
           exp >= thresholds[static_cast<std::size_t>(rank + 1)]) {
        ++rank;
    }
    return rank;
}

TEST(TablesTest, EveryTableIsPlainUtf8Csv) {
    const std::pair<const char*, std::size_t> tables[] = {
        {"train_data.csv", cTrainColumns},
        {"user_data_info.csv", cRankColumns},
        {"user_rankup_reward.csv", cRewardColumns},
        {"train_box.csv", cBoxColumns},
    };
    for (const auto& [name, columns] : tables) {
        const Table table = LoadTable(name);
        ExpectPlainText(table, name);
        ExpectShape(table, columns, name);
    }
}

TEST(TablesTest, TrainCatalogueListsEveryTrainInOrder) {
    const Table table = LoadTable("train_data.csv");
    ASSERT_EQ(table.mRows.size(), 32U);
    std::vector<std::string> expectedIds;
    for (int level = 1; level <= cMaxLevel; ++level) {
        expectedIds.push_back(std::to_string(level));
    }
    for (int special = 50; special <= 53; ++special) {
        expectedIds.push_back(std::to_string(special));
    }
    for (std::size_t i = 0; i < table.mRows.size(); ++i) {
        const Row& row = table.mRows[i];
        ASSERT_EQ(row.size(), cTrainColumns);
        EXPECT_EQ(row[0], expectedIds[i]) << "row " << i + 1;
        const std::string fileName = std::string("train") + (expectedIds[i].size() == 1 ? "0" : "") + expectedIds[i];
        EXPECT_EQ(row[2], fileName) << "train " << row[0];
    }
}

TEST(TablesTest, TrainsGetFasterAndRicherWithLevel) {
    const std::vector<TrainRow> trains = ReadTrains(LoadTable("train_data.csv"));
    ASSERT_EQ(trains.size(), 32U);
    std::map<std::uint64_t, TrainRow> byLevel;
    for (const TrainRow& train : trains) {
        SCOPED_TRACE("train " + std::to_string(train.mId));
        EXPECT_GE(train.mSpeed, cMinSpeed);
        EXPECT_LE(train.mSpeed, cMaxSpeed);
        EXPECT_LT(train.mSpeed * 2.0, cBoostedSpeedLimit);
        EXPECT_GT(train.mProfit, 0U);
        if (train.mId <= static_cast<std::uint64_t>(cMaxLevel)) {
            EXPECT_EQ(train.mLevel, train.mId);
            byLevel[train.mLevel] = train;
        }
    }
    for (int level = 2; level <= cMaxLevel; ++level) {
        const TrainRow& lower = byLevel[static_cast<std::uint64_t>(level - 1)];
        const TrainRow& upper = byLevel[static_cast<std::uint64_t>(level)];
        SCOPED_TRACE("level " + std::to_string(level));
        EXPECT_GT(upper.mProfit, lower.mProfit);
        EXPECT_GT(upper.mPrice, lower.mPrice);
        EXPECT_GE(upper.mSpeed, lower.mSpeed);
        // Merging two trains into one must never lower the yard's income.
        EXPECT_GT(upper.mProfit, 2 * lower.mProfit);
    }
    for (const TrainRow& special : trains) {
        if (special.mId <= static_cast<std::uint64_t>(cMaxLevel)) {
            continue;
        }
        SCOPED_TRACE("special " + std::to_string(special.mId));
        // A special merges like a normal train of its level, so that level must exist; at the top level it
        // is a final prize that never merges.
        ASSERT_GE(special.mLevel, 1U);
        ASSERT_LE(special.mLevel, static_cast<std::uint64_t>(cMaxLevel));
        const TrainRow& normal = byLevel[special.mLevel];
        EXPECT_GT(special.mProfit, normal.mProfit);
        EXPECT_GT(special.mPrice, normal.mPrice);
        EXPECT_GT(special.mSpeed, normal.mSpeed);
    }
}

TEST(TablesTest, RankTableGrowsWithoutGaps) {
    const Table table = LoadTable("user_data_info.csv");
    ASSERT_EQ(table.mRows.size(), static_cast<std::size_t>(cLastRank - cFirstRank + 1));
    const std::set<std::string> backgrounds = {"bg01", "bg02", "bg03", "bg04"};
    std::uint64_t previousExp = 0;
    std::uint64_t previousRun = cFirstRunningTrains;
    std::uint64_t previousHave = cFirstYardSlots;
    for (std::size_t i = 0; i < table.mRows.size(); ++i) {
        const Row& row = table.mRows[i];
        ASSERT_EQ(row.size(), cRankColumns);
        SCOPED_TRACE("rank row " + row[0]);
        EXPECT_EQ(Unsigned(row, 0, "user_data_info"), cFirstRank + i);
        const std::uint64_t exp = Unsigned(row, 1, "user_data_info");
        const std::uint64_t run = Unsigned(row, 2, "user_data_info");
        const std::uint64_t have = Unsigned(row, 3, "user_data_info");
        Unsigned(row, 4, "user_data_info");
        Unsigned(row, 5, "user_data_info");
        if (i == 0) {
            EXPECT_EQ(exp, 0U);
            EXPECT_EQ(run, cFirstRunningTrains);
            EXPECT_EQ(have, cFirstYardSlots);
        } else {
            EXPECT_GT(exp, previousExp);
        }
        EXPECT_GE(run, previousRun);
        EXPECT_GE(have, previousHave);
        EXPECT_LE(run, cMaxRunningTrains);
        EXPECT_LE(have, cMaxYardSlots);
        EXPECT_LE(run, have);
        EXPECT_EQ(backgrounds.count(row[6]), 1U) << "background '" << row[6] << "'";
        previousExp = exp;
        previousRun = run;
        previousHave = have;
    }
}

TEST(TablesTest, EachSpecialTrainIsAPrizeOverTheNormalResult) {
    const std::map<std::uint64_t, TrainRow> trains = TrainsById();
    for (const SpecialOutcome& outcome : cSpecialOutcomes) {
        SCOPED_TRACE("special " + std::to_string(outcome.mId));
        const auto special = trains.find(outcome.mId);
        const auto normal = trains.find(outcome.mDropped + 1);
        ASSERT_TRUE(special != trains.end() && normal != trains.end());
        // The lucky result must never be worse than the train the merge would otherwise have made: at least its
        // level (above it, unless that is already the top level) and more income.
        EXPECT_GE(special->second.mLevel, normal->second.mLevel);
        if (normal->second.mLevel < static_cast<std::uint64_t>(cMaxLevel)) {
            EXPECT_GT(special->second.mLevel, normal->second.mLevel);
        }
        EXPECT_GT(special->second.mProfit, normal->second.mProfit);
    }
    // The rarest special is the strongest train of all: the highest income and the fastest lap. The reveal's gauges
    // are full for it.
    const auto strongest = trains.find(cStrongestTrain);
    ASSERT_NE(strongest, trains.end());
    for (const auto& [id, train] : trains) {
        if (id != cStrongestTrain) {
            EXPECT_LT(train.mProfit, strongest->second.mProfit) << "train " << id;
            EXPECT_LE(train.mSpeed, strongest->second.mSpeed) << "train " << id;
        }
    }
}

TEST(TablesTest, RankStepsGrowFromTheFirstMerges) {
    const std::vector<std::uint64_t> thresholds = RankThresholds();
    ASSERT_EQ(thresholds.size(), static_cast<std::size_t>(cLastRank + 1));
    // The first three merges of a new game (into a new level 2, another 2, then a new level 3) give 4 + 2 + 6.
    EXPECT_LE(thresholds[2], 12U) << "rank 2 must come within the first few merges";
    for (std::size_t rank = 3; rank < thresholds.size(); ++rank) {
        EXPECT_GT(thresholds[rank] - thresholds[rank - 1], thresholds[rank - 1] - thresholds[rank - 2])
            << "the step to rank " << rank << " must be larger than the one before";
    }
}

TEST(TablesTest, ASpecialMergeRaisesTheRankByAFewAtMost) {
    const std::vector<std::uint64_t> thresholds = RankThresholds();
    ASSERT_EQ(thresholds.size(), static_cast<std::size_t>(cLastRank + 1));
    const std::map<std::uint64_t, TrainRow> trains = TrainsById();
    for (const SpecialOutcome& outcome : cSpecialOutcomes) {
        const auto special = trains.find(outcome.mId);
        ASSERT_NE(special, trains.end());
        // The bonus, the result's level and, when the special is born rare, four times the level more.
        const std::uint64_t gain = outcome.mBonus + 5 * special->second.mLevel;
        // From the typical rank on, wherever in its rank the player stands, up to just below the next threshold.
        for (int rank = outcome.mTypicalRank; rank < cTopRank; ++rank) {
            const auto index = static_cast<std::size_t>(rank);
            for (const std::uint64_t exp : {thresholds[index], thresholds[index + 1] - 1}) {
                EXPECT_LE(RankAfter(thresholds, rank, exp + gain) - rank, cMaxRanksFromABonus)
                    << "special " << outcome.mId << " at rank " << rank << " with " << exp << " experience";
            }
        }
    }
}

// The rank a player is planned to have when step k of the shop's ladders comes within reach: that is when trains
// three levels above the step's price level exist (highest level 3k + 1), read on the same line through the typical
// ranks of the special trains (level 6 at rank 5 ... level 27 at rank 20). data/README.md explains it.
int TypicalRankForItemStep(int step) {
    const double highest = 3.0 * step + 1.0;
    return std::max(2, static_cast<int>(std::lround(5.0 + (highest - 6.0) * 5.0 / 7.0)));
}

TEST(TablesTest, EachItemPaysAboutOneRankOfExperienceWhereItIsBought) {
    const std::vector<std::uint64_t> thresholds = RankThresholds();
    ASSERT_EQ(thresholds.size(), static_cast<std::size_t>(cLastRank + 1));
    const Table items = LoadTable("item_data.csv");
    ASSERT_EQ(items.mRows.size(), 20u);
    for (const Row& row : items.mRows) {
        SCOPED_TRACE("item " + row[1]);
        const std::uint64_t type = Unsigned(row, 0, "item_data");
        const std::uint64_t id = Unsigned(row, 1, "item_data");
        const std::uint64_t exp = Unsigned(row, 6, "item_data");
        const int step = static_cast<int>(type == 1 ? id : id - 10);
        const int rank = TypicalRankForItemStep(step);
        const auto index = static_cast<std::size_t>(rank);
        const std::uint64_t rankStep = thresholds[index + 1] - thresholds[index];
        // Enough to matter next to merges, which pay tens.
        EXPECT_GE(exp, rankStep / 2) << "step " << step << " at rank " << rank;
        // Below the flat top of the ladder that is a rank and a half at most; at the top, where the last steps
        // carry the last ranks, it may be more, but like a special never more than three ranks at once.
        if (step < 9) {
            EXPECT_LE(exp, rankStep * 3 / 2) << "step " << step << " at rank " << rank;
        }
        for (const std::uint64_t from : {thresholds[index], thresholds[index + 1] - 1}) {
            EXPECT_LE(RankAfter(thresholds, rank, from + exp) - rank, cMaxRanksFromABonus)
                << "step " << step << " at rank " << rank << " with " << from << " experience";
        }
    }
}

TEST(TablesTest, RankUpRewardsMatchTheRankTable) {
    const Table ranks = LoadTable("user_data_info.csv");
    const Table rewards = LoadTable("user_rankup_reward.csv");
    std::map<std::uint64_t, std::pair<std::uint64_t, std::uint64_t>> slotsByRank;
    for (const Row& row : ranks.mRows) {
        if (row.size() == cRankColumns) {
            slotsByRank[Unsigned(row, 0, "user_data_info")] = {Unsigned(row, 2, "user_data_info"),
                                                               Unsigned(row, 3, "user_data_info")};
        }
    }
    ASSERT_EQ(rewards.mRows.size(), static_cast<std::size_t>(cLastRank - 2));
    for (std::size_t i = 0; i < rewards.mRows.size(); ++i) {
        const Row& row = rewards.mRows[i];
        ASSERT_EQ(row.size(), cRewardColumns);
        SCOPED_TRACE("reward row " + row[0]);
        const std::uint64_t rank = Unsigned(row, 0, "user_rankup_reward");
        EXPECT_EQ(rank, 2 + i);
        ASSERT_TRUE(slotsByRank.count(rank) == 1 && slotsByRank.count(rank - 1) == 1);
        EXPECT_GT(Unsigned(row, 1, "user_rankup_reward"), 0U);
        const auto [run, have] = slotsByRank[rank];
        const auto [previousRun, previousHave] = slotsByRank[rank - 1];
        EXPECT_EQ(Unsigned(row, 2, "user_rankup_reward"), run - previousRun);
        EXPECT_EQ(Unsigned(row, 3, "user_rankup_reward"), have - previousHave);
    }
}

// A rank-up reward must not pay for the shop item that raises the next rank, or rewards and items feed each
// other: the item's experience gives a rank, the rank's reward buys the next item, and so on through the early
// ranks in seconds. The payment factor multiplies rewards too; at its highest it is both income boosts
// (2.0 and 1.5) plus the effect of the rail in force.
constexpr std::uint64_t cRewardFloor = 3300; ///< puts the first ticket and the first rail within reach
constexpr double cBothBoosts = 2.0 + 1.5;

struct ItemRow {
    std::uint64_t mType = 0;
    std::uint64_t mId = 0;
    double mEffect = 0.0;
    std::uint64_t mPrice = 0;
    std::uint64_t mExp = 0;
};

/// One purchase on the way up: both ladders bought in order of price, as a player reaches them.
struct ItemOnTheWay {
    std::uint64_t mId = 0;
    std::uint64_t mPrice = 0;
    std::uint64_t mExpSoFar = 0; ///< the experience of this item and of every cheaper one
    double mRailBefore = 0.0;    ///< the effect of the best rail bought before it (0 for none)
};

TEST(TablesTest, ARankUpRewardNeverBuysTheItemOfTheNextRankOutright) {
    const std::vector<std::uint64_t> thresholds = RankThresholds();
    ASSERT_EQ(thresholds.size(), static_cast<std::size_t>(cLastRank + 1));
    std::vector<ItemRow> items;
    for (const Row& row : LoadTable("item_data.csv").mRows) {
        ASSERT_EQ(row.size(), 8u);
        ItemRow item;
        item.mType = Unsigned(row, 0, "item_data");
        item.mId = Unsigned(row, 1, "item_data");
        const std::optional<double> effect = ParseReal(row[4]);
        ASSERT_TRUE(effect.has_value()) << "item " << row[1] << " effect '" << row[4] << "'";
        item.mEffect = *effect;
        item.mPrice = Unsigned(row, 5, "item_data");
        item.mExp = Unsigned(row, 6, "item_data");
        items.push_back(item);
    }
    ASSERT_EQ(items.size(), 20u);
    std::sort(items.begin(), items.end(), [](const ItemRow& a, const ItemRow& b) { return a.mPrice < b.mPrice; });
    std::vector<ItemOnTheWay> way;
    std::uint64_t expSoFar = 0;
    double rail = 0.0;
    for (const ItemRow& item : items) {
        expSoFar += item.mExp;
        way.push_back({item.mId, item.mPrice, expSoFar, rail});
        if (item.mType == 2) {
            rail = item.mEffect;
        }
    }
    const Table rewards = LoadTable("user_rankup_reward.csv");
    ASSERT_EQ(rewards.mRows.size(), static_cast<std::size_t>(cLastRank - 2));
    int checked = 0;
    for (const Row& row : rewards.mRows) {
        ASSERT_EQ(row.size(), cRewardColumns);
        const std::uint64_t rank = Unsigned(row, 0, "user_rankup_reward");
        const std::uint64_t coin = Unsigned(row, 1, "user_rankup_reward");
        EXPECT_GE(coin, cRewardFloor) << "rank " << rank;
        if (rank >= static_cast<std::uint64_t>(cTopRank) || coin <= cRewardFloor) {
            continue;
        }
        // The item that raises the next rank: the first whose purchase brings the items' experience to it
        // (merges, which pay tens, left out).
        const std::uint64_t next = thresholds[static_cast<std::size_t>(rank + 1)];
        const auto item =
            std::find_if(way.begin(), way.end(), [next](const ItemOnTheWay& i) { return i.mExpSoFar >= next; });
        if (item == way.end()) {
            continue;
        }
        ++checked;
        const double factor = cBothBoosts + item->mRailBefore;
        EXPECT_LT(static_cast<double>(coin) * factor, static_cast<double>(item->mPrice))
            << "the reward of rank " << rank << ", paid at the factor " << std::lround(factor * 100.0) / 100.0
            << ", buys item " << item->mId << " (" << item->mPrice << " coins), whose experience reaches rank "
            << rank + 1;
    }
    EXPECT_GT(checked, 20) << "the rule must reach most ranks";
}

TEST(TablesTest, BoxesHoldTrainsBelowTheHighestLevel) {
    const Table table = LoadTable("train_box.csv");
    ASSERT_EQ(table.mRows.size(), static_cast<std::size_t>(cMaxLevel));
    for (std::size_t i = 0; i < table.mRows.size(); ++i) {
        const Row& row = table.mRows[i];
        ASSERT_EQ(row.size(), cBoxColumns);
        SCOPED_TRACE("box row " + row[0]);
        const std::uint64_t highest = Unsigned(row, 0, "train_box");
        const std::uint64_t normal = Unsigned(row, 1, "train_box");
        const std::uint64_t bonus = Unsigned(row, 2, "train_box");
        EXPECT_EQ(highest, i + 1);
        EXPECT_GE(normal, 1U);
        EXPECT_GE(bonus, normal);
        // A box must never hand out a train the player has not reached yet.
        EXPECT_LE(bonus, highest);
    }
}
} // namespace
