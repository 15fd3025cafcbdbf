#pragma once

#include "foundation/CSVReader.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

class TableRow;

/// A shipped table as its owner reads it, declared once beside the owner: the table's name under
/// "csv/" and the header names of the columns it reads, in the order they stand. The owner reads
/// (TableRow, CSVReader::ReadKeyed) and checks (TableCheck) its rows by these names, never by a
/// column's number.
struct TableDesc {
    TableDesc(std::string name, std::initializer_list<std::string> columns)
        : mName(std::move(name)), mColumns(columns) {}

    using Row = TableRow; ///< how its rows are read

    std::string mName;
    std::vector<std::string> mColumns;

    /// Where the column stands. A name the owner did not declare is a mistake in the code: it
    /// throws std::logic_error naming the table and the column.
    std::size_t Column(std::string_view name) const;
};

/// One row of a table after its header, read by its columns' names. Each reader throws
/// TableError naming the table, the row and the column when the cell is not such a value (the
/// shipped tables are checked at start, so this happens only to a table the check let through).
class TableRow {
public:
    TableRow(const TableDesc& table, const CSVReader::Row& cells) : mTable(table), mCells(cells) {}

    std::int32_t Int(std::string_view column) const;
    std::uint64_t U64(std::string_view column) const;
    float Float(std::string_view column) const;
    const std::string& Text(std::string_view column) const;

private:
    const TableDesc& mTable;
    const CSVReader::Row& mCells;
};
