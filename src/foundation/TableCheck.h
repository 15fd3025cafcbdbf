#pragma once

#include "foundation/CSVReader.h"
#include "foundation/TableDesc.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

/// One shipped table under its owner's rules, checked before the game reads it: the header, a
/// cell for every column the owner reads, and each cell read as the number it must be. What is
/// wrong throws TableError as one line naming the table, the row (a line of the file: the header
/// is row 1) and the column (from 1, with its header name):
///   table train_data: row 7, column 5 (Speed): nan is not a finite number
/// Rows are addressed here from 0, the first row after the header.
class TableCheck {
public:
    /// `rows` as CSVReader::SplitRows gives them, of the table `table` declares. Checks that the
    /// header starts with the declared columns (later columns are not read) and that every later
    /// row has a cell for each.
    TableCheck(const TableDesc& table, const CSVReader::Table& rows);

    /// The cells of a row, by the columns' names.
    const std::string& Text(std::size_t row, std::string_view column) const { return Text(row, Column(column)); }
    std::int32_t Int(std::size_t row, std::string_view column) const { return Int(row, Column(column)); }
    std::uint64_t U64(std::size_t row, std::string_view column) const { return U64(row, Column(column)); }
    float Float(std::size_t row, std::string_view column) const { return Float(row, Column(column)); }
    std::int32_t IntIn(std::size_t row, std::string_view column, std::int32_t least, std::int32_t most,
                       const std::string& what) const {
        return IntIn(row, Column(column), least, most, what);
    }
    std::map<std::int32_t, std::size_t> Keys(std::string_view column, const std::string& what) const {
        return Keys(Column(column), what);
    }
    void Require(const std::map<std::int32_t, std::size_t>& keys, std::int32_t first, std::int32_t last,
                 std::string_view column, const std::string& what) const {
        Require(keys, first, last, Column(column), what);
    }
    [[noreturn]] void Fail(std::size_t row, std::string_view column, const std::string& what) const {
        Fail(row, Column(column), what);
    }

    /// The rows after the header.
    std::size_t Count() const { return mRows.size() - 1; }

private:
    std::size_t Column(std::string_view name) const { return mDesc.Column(name); }

    /// The cell as it is written.
    const std::string& Text(std::size_t row, std::size_t column) const { return mRows[row + 1][column]; }
    std::int32_t Int(std::size_t row, std::size_t column) const;
    std::uint64_t U64(std::size_t row, std::size_t column) const;
    /// A finite number: "nan" and "inf" read as floats but are no amount of anything.
    float Float(std::size_t row, std::size_t column) const;
    /// An integer within [least, most]; `what` says what the cell holds ("a train level").
    std::int32_t IntIn(std::size_t row, std::size_t column, std::int32_t least, std::int32_t most,
                       const std::string& what) const;

    /// The rows by the integer key in `column`; a key on two rows fails at the second.
    std::map<std::int32_t, std::size_t> Keys(std::size_t column, const std::string& what) const;
    /// Fails unless every key from `first` to `last` is among `keys` (from Keys): the row after
    /// the last is named, where the missing one would go.
    void Require(const std::map<std::int32_t, std::size_t>& keys, std::int32_t first, std::int32_t last,
                 std::size_t column, const std::string& what) const;

    /// Throws the TableError for the cell; `what` says what is wrong with it.
    [[noreturn]] void Fail(std::size_t row, std::size_t column, const std::string& what) const;

    [[noreturn]] void FailAtLine(std::size_t line, std::size_t column, const std::string& what) const;

    const TableDesc& mDesc;
    const std::string& mTable;
    const CSVReader::Table& mRows;
    const std::vector<std::string>& mColumns;
};
