/*
 * Turns C++ sources into data that tests can check: files with their text, and the string literals
 * in such a text. Sources walks the source folder and reads files through ReadFile; Literals scans
 * one text in a single pass, with no preprocessing. The scan keeps a line count and a stack of
 * open parentheses, from which each literal gets its line and its log mark.
 */
#include "support/SourceScan.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <fstream>
#include <sstream>
#include <string_view>

#ifndef RAILYARD_SOURCE_DIR
#error "RAILYARD_SOURCE_DIR must name the game's source folder"
#endif

namespace SourceScan {

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<Literal> Literals(const std::string& source) {
    std::vector<Literal> literals;
    std::vector<bool> parens; // for each open parenthesis: whether it opens a log call
    int line = 1;
    // One log call anywhere on the stack is enough: in Log::Info(f("x")) the stack holds true,
    // false at the literal, so it counts as logged.
    auto inLog = [&] { return std::find(parens.begin(), parens.end(), true) != parens.end(); };
    std::size_t i = 0;
    const std::size_t n = source.size();
    while (i < n) {
        const char c = source[i];
        if (c == '\n') {
            ++line;
            ++i;
        } else if (source.compare(i, 2, "//") == 0) {
            // Stops on the line break itself, so the branch above counts it. With no break left,
            // min turns npos into the end of the text.
            i = std::min(source.find('\n', i), n);
        } else if (source.compare(i, 2, "/*") == 0) {
            const std::size_t end = std::min(source.find("*/", i + 2), n);
            line += static_cast<int>(std::count(source.begin() + static_cast<std::ptrdiff_t>(i),
                                                source.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
            i = std::min(end + 2, n);
        } else if (c == 'R' && i + 1 < n && source[i + 1] == '"') {
            const std::size_t open = source.find('(', i + 2);
            // The delimiter between quote and parenthesis is part of the end mark: R"x(a)x" is
            // closed by )x" and not by a plain )" inside it.
            const std::string close = ")" + source.substr(i + 2, open - (i + 2)) + "\"";
            const std::size_t end = std::min(source.find(close, open), n);
            // Stored before the line count moves on, so a literal over several lines carries the
            // line it starts on.
            literals.push_back({source.substr(open + 1, end - open - 1), line, inLog()});
            line += static_cast<int>(std::count(source.begin() + static_cast<std::ptrdiff_t>(i),
                                                source.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
            i = std::min(end + close.size(), n);
        } else if (c == '"') {
            std::size_t j = i + 1;
            while (j < n && source[j] != '"' && source[j] != '\n') {
                // A backslash takes the next character with it, so an escaped quote doesn't end
                // the literal.
                j += source[j] == '\\' ? 2 : 1;
            }
            literals.push_back({source.substr(i + 1, j - i - 1), line, inLog()});
            i = j + 1;
        } else if (c == '\'') {
            // In 1'000 the quote follows a digit. Read as the start of a character literal, it
            // would swallow code up to the next quote, strings included.
            const bool separator = i > 0 && std::isalnum(static_cast<unsigned char>(source[i - 1])) != 0;
            if (separator) {
                ++i;
                continue;
            }
            std::size_t j = i + 1;
            while (j < n && source[j] != '\'' && source[j] != '\n') {
                j += source[j] == '\\' ? 2 : 1;
            }
            i = j + 1;
        } else if (c == '(') {
            // Steps back over blanks, so a call written with a space before its parenthesis is
            // still recognised.
            std::size_t end = i;
            while (end > 0 && std::isspace(static_cast<unsigned char>(source[end - 1])) != 0) {
                --end;
            }
            const std::string_view before(source.data(), end);
            parens.push_back(before.ends_with("Log::Info") || before.ends_with("Log::Error"));
            ++i;
        } else if (c == ')') {
            if (!parens.empty()) {
                parens.pop_back();
            }
            ++i;
        } else {
            ++i;
        }
    }
    return literals;
}

std::vector<SourceFile> Sources() {
    std::vector<SourceFile> files;
    const std::filesystem::path root(RAILYARD_SOURCE_DIR);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::string extension = entry.path().extension().string();
        if (entry.is_regular_file() && (extension == ".cpp" || extension == ".h")) {
            files.push_back({std::filesystem::relative(entry.path(), root).generic_string(), ReadFile(entry.path())});
        }
    }
    // Directory iteration has no fixed order; sorting makes results the same on each machine.
    std::sort(files.begin(), files.end(), [](const SourceFile& a, const SourceFile& b) { return a.mPath < b.mPath; });
    return files;
}

} // namespace SourceScan
