// Fuzzes the balance tables' readers: any text split into rows and cells, every cell read by
// each number reader, and the text checked as each of the five shipped tables by its owner's
// rules (the check the program runs before it reads the save, and the save check's view of the
// rank table). A bad cell or table must fail as TableError and nothing else.
//
// Beyond "no crash": cells never hold a separator or a line terminator, and the rows hold
// every other character of the text in order; a refusal is one line naming its table, a row of
// the text (or the one after its last) and a column; a table that passes loads as its owner
// reads it.

#include "economy/UserData.h"
#include "foundation/CSVReader.h"
#include "shop/ShopManager.h"
#include "shop/ShopRules.h"
#include "yard/TrainManager.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fputs(what, stderr);
    std::fputc('\n', stderr);
    std::abort();
}

template <class Reader> void Read(Reader reader, const CSVReader::Row& row, std::size_t column) {
    try {
        reader(row, column, "fuzz");
    } catch (const TableError&) {
        // a cell that is not such a number, or one past the end of the row
    }
}

/// Reads the number after `prefix` at the start of `text`, moving past both; 0 when there is none.
std::size_t TakeNumber(std::string_view& text, std::string_view prefix) {
    if (!text.starts_with(prefix)) {
        return 0;
    }
    text.remove_prefix(prefix.size());
    std::size_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc()) {
        return 0;
    }
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return value;
}

/// Runs one owner's check; a refusal must read "table NAME: row N, column M...: ..." on one
/// line, with N a row of the text or the one after its last. True when the table passes.
bool Check(void (*check)(const CSVReader::Table&), const char* name, const CSVReader::Table& rows) {
    try {
        check(rows);
        return true;
    } catch (const TableError& error) {
        std::string_view line = error.what();
        if (line.find_first_of("\r\n") != std::string_view::npos) {
            Fail("a table refusal of more than one line");
        }
        const std::size_t row = TakeNumber(line, "table " + std::string(name) + ": row ");
        const std::size_t column = TakeNumber(line, ", column ");
        if (row == 0 || row > rows.size() + 1 || column == 0) {
            Fail("a table refusal that names no row and column of the table");
        }
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const CSVReader::Table rows = CSVReader::SplitRows(text);

    std::string kept;
    // The readers do not depend on where a cell is, and a thrown TableError costs far more than
    // splitting: reading a bounded number of cells keeps the fuzzer fast on long inputs (the
    // shipped tables among the seeds are up to 10 KB). The checks below parse every cell.
    std::size_t readsLeft = 16;
    for (const CSVReader::Row& row : rows) {
        if (row.empty()) {
            Fail("a row without cells");
        }
        // One column past the end too: the readers must refuse it, not read beyond the row.
        for (std::size_t column = 0; column <= row.size() && readsLeft > 0; ++column, --readsLeft) {
            Read(CSVReader::ToInt, row, column);
            Read(CSVReader::ToU64, row, column);
            Read(CSVReader::ToFloat, row, column);
            Read(CSVReader::ToText, row, column);
        }
        for (const std::string& cell : row) {
            if (cell.find_first_of(",\r\n") != std::string::npos) {
                Fail("a cell holds a separator");
            }
            kept += cell;
        }
    }
    std::string expected;
    for (const char c : text) {
        if (c != ',' && c != '\r' && c != '\n') {
            expected += c;
        }
    }
    if (kept != expected) {
        Fail("the cells lost or changed characters of the text");
    }
    if (rows.size() > text.size()) {
        Fail("more rows than characters");
    }

    // The text as each of the five tables. The seeds include the shipped tables, so the
    // mutations reach past the header into each owner's rules.
    if (Check(&UserData::CheckRankTable, UserData::cRankTable, rows)) {
        // The save check's ranks: the record looks a rank up among the first rows.
        for (std::size_t rank = 1; rank < rows.size(); ++rank) {
            const std::int32_t key = CSVReader::ToInt(rows[rank], 0, UserData::cRankTable);
            if (key < 1 || static_cast<std::size_t>(key) >= rows.size()) {
                Fail("a rank table that passed has a rank outside its rows");
            }
        }
    }
    Check(&UserData::CheckRewardTable, UserData::cRewardTable, rows);
    Check(&UserData::CheckBoxTable, UserData::cBoxTable, rows);
    Check(&TrainManager::CheckCatalogue, TrainManager::cCatalogue, rows);
    if (Check(&ShopManager::CheckCatalogue, ShopManager::cCatalogue, rows)) {
        std::string error;
        const CSVReader::Table items(rows.begin() + 1, rows.end());
        const auto catalogue = ShopManager::ParseCatalogue(items, error);
        if (!error.empty()) {
            Fail("an item table that passed does not load");
        }
        for (std::int32_t id = ShopRules::cFirstItem; id <= ShopRules::cLastItem; ++id) {
            if (!catalogue.contains(id)) {
                Fail("an item table that passed lacks an upgrade level");
            }
        }
    }
    return 0;
}
