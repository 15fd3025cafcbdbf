/*
 * Turns comma-separated table text into rows of strings and reads typed values from single cells.
 * ReadRows goes through ReadCSV, which loads the text and hands it to SplitRows, and then drops
 * the header row. The number readers share Parse, which takes its cell from ToText, so a short row
 * and a malformed number both end in Fail's TableError.
 */
#include "foundation/CSVReader.h"

#include "engine/Log.h"
#include "foundation/FoundationAssets.h"

namespace {

// The row is named by its first cell, or "?" when it has none, and the column counts from 0: a bad
// second cell in row "7" is reported as row "7" column 1.
[[noreturn]] void Fail(const CSVReader::Row& row, std::size_t column, std::string_view table, std::string_view what) {
    const std::string key = row.empty() ? std::string("?") : row.front();
    throw TableError(std::string(table) + ": row \"" + key + "\" column " + std::to_string(column) + " " +
                     std::string(what));
}

template <class Number>
Number Parse(const CSVReader::Row& row, std::size_t column, std::string_view table, std::string_view kind) {
    const std::string& cell = CSVReader::ToText(row, column, table);
    const std::optional<Number> value = CSVReader::ParseNumber<Number>(cell);
    if (!value) {
        Fail(row, column, table, "\"" + cell + "\" is not " + std::string(kind));
    }
    return *value;
}

} // namespace

std::optional<CSVReader::Table> CSVReader::ReadCSV(const std::string& csvName) {
    const auto asset = GetEngine().GetResources().LoadText(FoundationAssets::cTableFolder + csvName);
    if (!asset) {
        engine::Log::Info("そんなもの無いよ " + csvName);
        return std::nullopt;
    }
    return SplitRows(asset->mText);
}

CSVReader::Table CSVReader::ReadRows(const std::string& csvName) {
    auto table = ReadCSV(csvName);
    if (!table) {
        throw TableError(csvName + ": table missing");
    }
    // An empty text gives no rows, and erasing begin() of an empty vector is undefined.
    if (!table->empty()) {
        table->erase(table->begin()); // the header
    }
    return std::move(*table);
}

CSVReader::Table CSVReader::SplitRows(std::string_view text) {
    Table rows;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view line = text.substr(pos, end - pos);
        Row row;
        std::size_t start = 0;
        while (true) {
            const std::size_t comma = line.find(',', start);
            // With no comma left the rest of the line is taken, even when empty: "a,,b," gives
            // "a", "", "b" and "", and a blank line gives a row with one empty cell.
            row.emplace_back(line.substr(start, comma == std::string_view::npos ? line.npos : comma - start));
            if (comma == std::string_view::npos) {
                break;
            }
            start = comma + 1;
        }
        rows.push_back(std::move(row));
        // One terminator: LF, CR, or CR followed by LF.
        pos = end;
        if (pos < text.size() && text[pos] == '\r') {
            ++pos;
            // CR LF is consumed as a pair; left in place, the LF would end an empty line on the
            // next pass and add a row.
            if (pos < text.size() && text[pos] == '\n') {
                ++pos;
            }
        } else if (pos < text.size()) {
            ++pos;
        }
    }
    return rows;
}

std::int32_t CSVReader::ToInt(const Row& row, std::size_t column, std::string_view table) {
    return Parse<std::int32_t>(row, column, table, "an integer");
}

std::uint64_t CSVReader::ToU64(const Row& row, std::size_t column, std::string_view table) {
    return Parse<std::uint64_t>(row, column, table, "an unsigned integer");
}

float CSVReader::ToFloat(const Row& row, std::size_t column, std::string_view table) {
    return Parse<float>(row, column, table, "a number");
}

const std::string& CSVReader::ToText(const Row& row, std::size_t column, std::string_view table) {
    if (column >= row.size()) {
        Fail(row, column, table, "is missing (the row has " + std::to_string(row.size()) + " cells)");
    }
    return row[column];
}
