// Reads the balance tables under data/csv exactly as shipped and checks the rules the game relies on.
// RAILYARD_DATA_DIR points at the data folder, e.g. -DRAILYARD_DATA_DIR="/work/main/data".

#include <gtest/gtest.h>

#include <charconv>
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
        // A special merges like a normal train of its level, so that level must exist and be mergeable.
        ASSERT_GE(special.mLevel, 1U);
        ASSERT_LT(special.mLevel, static_cast<std::uint64_t>(cMaxLevel));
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
