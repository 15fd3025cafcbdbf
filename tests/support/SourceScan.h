#pragma once

// The game's own sources as text, for tests that check rules over all of them (every text the
// player reads comes from a catalogue, every resource name from an assets header).
// RAILYARD_SOURCE_DIR names the game's src folder.

#include <filesystem>
#include <string>
#include <vector>

namespace SourceScan {

/// The whole content of a file (empty when it cannot be read).
std::string ReadFile(const std::filesystem::path& file);

/// A string literal of a source file: its text as written (escapes untouched), its line, and
/// whether it stands inside the parentheses of an engine::Log call.
struct Literal {
    std::string mText;
    int mLine = 0;
    bool mInLog = false;
};

/// The string literals of a C++ source, comments skipped: plain, prefixed (u8"") and raw
/// (R"x(...)x") strings. Character literals are skipped; a quote after a digit or letter is a
/// digit separator (1'000).
std::vector<Literal> Literals(const std::string& source);

struct SourceFile {
    std::string mPath; ///< relative to src/
    std::string mText;
};

/// Every .h and .cpp file under src/, by path.
std::vector<SourceFile> Sources();

} // namespace SourceScan
