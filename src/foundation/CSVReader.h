#pragma once

#include "foundation/SceneSingleton.h"

#include <charconv>
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

/// A table row problem: the table is shipped data, so the owner's start-up stops with this.
class TableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Reads the comma-separated balance tables shipped under "csv/". A table is a list of rows,
/// each an array of text fields; row 0 is the header. There is no quoting: every comma
/// separates fields, fields are not trimmed, and empty fields are kept.
class CSVReader : public SceneSingleton<CSVReader> {
public:
    using Row = std::vector<std::string>;
    using Table = std::vector<Row>;

    /// The rows of "csv/" + csvName, header included; empty (with an information line) when
    /// there is no such text resource.
    std::optional<Table> ReadCSV(const std::string& csvName);

    /// The rows of a shipped table after its header; a missing table throws TableError.
    Table ReadRows(const std::string& csvName);

    /// A shipped table as records keyed by each row's first column (an integer): `parse` turns
    /// a row into its record. A missing table or a repeated key throws TableError. `Table` is a
    /// TableDesc and `parse` takes a TableRow (both in foundation/TableDesc.h).
    template <class Record, class Table, class Parse>
    std::map<std::int32_t, Record> ReadKeyed(const Table& table, Parse&& parse) {
        std::map<std::int32_t, Record> records;
        for (const Row& row : ReadRows(table.mName)) {
            const std::int32_t key = ToInt(row, 0, table.mName);
            if (!records.emplace(key, parse(typename Table::Row(table, row))).second) {
                throw TableError(table.mName + ": key " + std::to_string(key) + " appears twice");
            }
        }
        return records;
    }

    /// Splits text into rows at LF, CR or CR LF and each row at every comma. A terminator at
    /// the very end adds no row.
    static Table SplitRows(std::string_view text);

    /// Plain number readers for table cells; they throw TableError naming the table, the row
    /// key and the column when the text is not such a number (or the row is too short).
    static std::int32_t ToInt(const Row& row, std::size_t column, std::string_view table);
    static std::uint64_t ToU64(const Row& row, std::size_t column, std::string_view table);
    static float ToFloat(const Row& row, std::size_t column, std::string_view table);
    static const std::string& ToText(const Row& row, std::size_t column, std::string_view table);

    /// A whole cell as a plain decimal number of that type, or nothing. from_chars ignores the
    /// locale, so "0.25" reads the same on every device; a float cell may still read "nan" or
    /// "inf", which the table checks refuse.
    template <class Number> static std::optional<Number> ParseNumber(std::string_view cell) {
        Number value{};
        const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
        if (cell.empty() || error != std::errc() || end != cell.data() + cell.size()) {
            return std::nullopt;
        }
        return value;
    }
};
