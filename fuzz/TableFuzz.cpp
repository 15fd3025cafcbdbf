// Fuzzes the table reader: any text split into rows and cells, and every cell read by each
// number reader. A bad cell must fail as TableError and nothing else.
//
// Beyond "no crash": cells never hold a separator or a line terminator, and the rows hold
// every other character of the text in order.

#include "foundation/CSVReader.h"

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const CSVReader::Table rows = CSVReader::SplitRows(text);

    std::string kept;
    // The readers do not depend on where a cell is, and a thrown TableError costs far more than
    // splitting: reading a bounded number of cells keeps the fuzzer fast on long inputs.
    std::size_t readsLeft = 256;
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
    return 0;
}
