/*
 * Finds declared columns by name and reads a row's cells through that lookup. Each TableRow reader
 * resolves the name first, then passes the position to CSVReader along with the table's name.
 */
#include "foundation/TableDesc.h"

#include <stdexcept>

// The position in the declaration doubles as the cell's index in a row.
std::size_t TableDesc::Column(std::string_view name) const {
    for (std::size_t column = 0; column < mColumns.size(); ++column) {
        if (mColumns[column] == name) {
            return column;
        }
    }
    throw std::logic_error("table " + mName + " has no column " + std::string(name) + " declared");
}

std::int32_t TableRow::Int(std::string_view column) const {
    return CSVReader::ToInt(mCells, mTable.Column(column), mTable.mName);
}

std::uint64_t TableRow::U64(std::string_view column) const {
    return CSVReader::ToU64(mCells, mTable.Column(column), mTable.mName);
}

float TableRow::Float(std::string_view column) const {
    return CSVReader::ToFloat(mCells, mTable.Column(column), mTable.mName);
}

const std::string& TableRow::Text(std::string_view column) const {
    return CSVReader::ToText(mCells, mTable.Column(column), mTable.mName);
}
