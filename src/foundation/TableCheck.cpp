/*
 * Checks a parsed table on construction, so that later reads can index its cells directly. The
 * constructor settles the header and the width of each row; the typed readers then parse one cell
 * at a time, and Keys and Require build on Int to check whole columns. The first thing wrong
 * throws, so one run reports one problem. Failures all end in FailAtLine, with Fail first turning
 * a data row into a line of the file.
 */
#include "foundation/TableCheck.h"

#include <cmath>

namespace {

std::string Quoted(const std::string& cell) { return "\"" + cell + "\""; }

std::string Cells(std::size_t count) { return std::to_string(count) + (count == 1 ? " cell" : " cells"); }

} // namespace

// Only references to `table` and `rows` are kept, so both must outlive this object.
TableCheck::TableCheck(const TableDesc& table, const CSVReader::Table& rows)
    : mDesc(table), mTable(table.mName), mRows(rows), mColumns(table.mColumns) {
    // Must come first: front() needs a row, and Count() subtracts the header from the size, which
    // would wrap around at zero.
    if (mRows.empty()) {
        FailAtLine(1, 0, "the table is empty: not even its header row is there");
    }
    const CSVReader::Row& header = mRows.front();
    for (std::size_t column = 0; column < mColumns.size(); ++column) {
        if (column >= header.size()) {
            FailAtLine(1, column, "the header ends before this column (it has " + Cells(header.size()) + ")");
        }
        if (header[column] != mColumns[column]) {
            FailAtLine(1, column, "the header reads " + Quoted(header[column]));
        }
    }
    for (std::size_t line = 1; line < mRows.size(); ++line) {
        // The row's own size is the index of its first missing cell: with 3 cells where 5 are
        // declared, index 3 is reported as column 4. Extra cells are let through.
        if (mRows[line].size() < mColumns.size()) {
            FailAtLine(line + 1, mRows[line].size(), "missing (the row has " + Cells(mRows[line].size()) + ")");
        }
    }
}

std::int32_t TableCheck::Int(std::size_t row, std::size_t column) const {
    const std::string& cell = Text(row, column);
    if (const auto value = CSVReader::ParseNumber<std::int32_t>(cell)) {
        return *value;
    }
    Fail(row, column, Quoted(cell) + " is not an integer");
}

std::uint64_t TableCheck::U64(std::size_t row, std::size_t column) const {
    const std::string& cell = Text(row, column);
    if (const auto value = CSVReader::ParseNumber<std::uint64_t>(cell)) {
        return *value;
    }
    Fail(row, column, Quoted(cell) + " is not an unsigned integer (0 to 18446744073709551615)");
}

float TableCheck::Float(std::size_t row, std::size_t column) const {
    const std::string& cell = Text(row, column);
    const auto value = CSVReader::ParseNumber<float>(cell);
    if (!value) {
        Fail(row, column, Quoted(cell) + " is not a number");
    }
    if (!std::isfinite(*value)) {
        Fail(row, column, Quoted(cell) + " is not a finite number");
    }
    return *value;
}

std::int32_t TableCheck::IntIn(std::size_t row, std::size_t column, std::int32_t least, std::int32_t most,
                               const std::string& what) const {
    const std::int32_t value = Int(row, column);
    if (value < least || value > most) {
        Fail(row, column,
             std::to_string(value) + " is not " + what + " (" + std::to_string(least) + " to " + std::to_string(most) +
                 ")");
    }
    return value;
}

std::map<std::int32_t, std::size_t> TableCheck::Keys(std::size_t column, const std::string& what) const {
    std::map<std::int32_t, std::size_t> keys;
    for (std::size_t row = 0; row < Count(); ++row) {
        const std::int32_t key = Int(row, column);
        // emplace leaves an existing entry alone, so on a duplicate `at` still holds the earlier
        // row. Its index counts from 0 after the header, hence the 2 added for the message.
        if (const auto [at, added] = keys.emplace(key, row); !added) {
            Fail(row, column,
                 what + " " + std::to_string(key) + " is here twice (row " + std::to_string(at->second + 2) +
                     " has it too)");
        }
    }
    return keys;
}

void TableCheck::Require(const std::map<std::int32_t, std::size_t>& keys, std::int32_t first, std::int32_t last,
                         std::size_t column, const std::string& what) const {
    // Both ends are included, and keys outside the range are not looked at. With `first` above
    // `last` nothing is required.
    for (std::int32_t key = first; key <= last; ++key) {
        if (!keys.contains(key)) {
            FailAtLine(mRows.size() + 1, column,
                       "no row for " + what + " " + std::to_string(key) + " (the game needs " + what + "s " +
                           std::to_string(first) + " to " + std::to_string(last) + ")");
        }
    }
}

void TableCheck::Fail(std::size_t row, std::size_t column, const std::string& what) const {
    FailAtLine(row + 2, column, what);
}

void TableCheck::FailAtLine(std::size_t line, std::size_t column, const std::string& what) const {
    std::string where = "table " + mTable + ": row " + std::to_string(line) + ", column " + std::to_string(column + 1);
    // An empty table with no declared columns also fails at column 0, so the name is added only
    // where there is one.
    if (column < mColumns.size()) {
        where += " (" + mColumns[column] + ")";
    }
    throw TableError(where + ": " + what);
}
