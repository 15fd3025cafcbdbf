/*
 * Checks the table reader step by step: SplitRows turns text into rows of string fields, ToInt,
 * ToU64 and ToFloat turn single cells into numbers, and ReadCSV loads a table by name. Bad cells
 * throw TableError, whereas a missing table gives an empty result and a log line.
 */
#include "foundation/CSVReader.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

using Rows = CSVReader::Table;

TEST(CSVReaderTest, SplitsLinesAndFieldsWithoutQuotingOrTrimming) {
    const struct {
        const char* mText;
        Rows mRows;
    } cases[] = {
        {"a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}},     // final terminator adds no row
        {"a,b\n1,2", {{"a", "b"}, {"1", "2"}}},       // same rows without it
        {"a,b\r\n1,2\r\n", {{"a", "b"}, {"1", "2"}}}, // CR LF leaves no CR behind
        {"a\rb\r", {{"a"}, {"b"}}},                   // a lone CR ends a line too
        {"1,,3", {{"1", "", "3"}}},                   // the empty middle field stays
        {"x, y", {{"x", " y"}}},                      // a leading space is kept
        {"one\n\ntwo", {{"one"}, {""}, {"two"}}},     // an empty line is one empty field
        {"", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CSVReader::SplitRows(c.mText), c.mRows) << '"' << c.mText << '"';
    }
}

TEST(CSVReaderTest, NumberReadersAcceptPlainNumbersAndNameTheCellOtherwise) {
    const CSVReader::Row row = {"7", "18446744073709551615", "0.25", "-3", "abc", "", "1.5x"};
    EXPECT_EQ(CSVReader::ToInt(row, 0, "t"), 7);
    // The largest 64-bit value must survive exactly, which reading it by way of a double would not
    // give.
    EXPECT_EQ(CSVReader::ToU64(row, 1, "t"), UINT64_MAX);
    EXPECT_FLOAT_EQ(CSVReader::ToFloat(row, 2, "t"), 0.25f);
    EXPECT_EQ(CSVReader::ToInt(row, 3, "t"), -3);
    EXPECT_THROW(CSVReader::ToU64(row, 3, "t"), TableError) << "no negative amounts";
    EXPECT_THROW(CSVReader::ToInt(row, 4, "t"), TableError);
    EXPECT_THROW(CSVReader::ToInt(row, 5, "t"), TableError);
    EXPECT_THROW(CSVReader::ToFloat(row, 6, "t"), TableError);
    // Caught by hand because the message matters too: it names the table, the row by its first
    // cell, and the column counted from 0, so 9 lies past the last index, 6.
    try {
        CSVReader::ToInt(row, 9, "train_data");
        FAIL() << "a missing cell must fail";
    } catch (const TableError& error) {
        EXPECT_STREQ(error.what(), "train_data: row \"7\" column 9 is missing (the row has 7 cells)");
    }
}

using CSVReaderSceneTest = GameFixture;

TEST_F(CSVReaderSceneTest, ReadsShippedTablesAndReportsMissingOnes) {
    const auto table = CSVReader::Instance()->ReadCSV("train_data");
    // Fatal on failure, since the next lines dereference the table.
    ASSERT_TRUE(table);
    EXPECT_EQ(table->front().front(), "ID");
    EXPECT_EQ(table->size(), 33u) << "header, 28 levels and 4 specials";
    EXPECT_FALSE(CSVReader::Instance()->ReadCSV("no_such_table"));
    EXPECT_TRUE(Logged("[info] そんなもの無いよ no_such_table"));
}
