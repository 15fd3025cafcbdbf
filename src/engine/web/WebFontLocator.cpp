// The browser has no fontconfig: the page's data file carries the game's typeface, M PLUS 1, in
// the two weights the text renderer uses, cut down to the characters of the game's own texts,
// with the few of those it lacks from the CJK face; behind them come the rest of M PLUS 1 and the fallback faces cut
// down to what it lacks (web/subset-fonts.py), at fixed paths (see cmake/WebApp.cmake). Those are not in the data file:
// the page fetches each the first time it is opened (web/shell.html), which only text the game does not ship (a typed
// name) can ask for. The browser's FreeType draws no colour bitmaps, so emoji come in black and white from the symbol
// face.

#include "engine/sdl/FontLocator.h"

#include <filesystem>
#include <system_error>

namespace engine {

namespace {

constexpr const char* cRegularFile = "/fonts/Mplus1-Medium.otf";
constexpr const char* cBoldFile = "/fonts/Mplus1-ExtraBold.otf";
constexpr const char* cGameRegularFile = "/fonts/FallbackGame-Regular.otf";
constexpr const char* cGameBoldFile = "/fonts/FallbackGame-Bold.otf";
constexpr const char* cRestRegularFile = "/fonts/lazy/Mplus1Rest-Medium.otf";
constexpr const char* cRestBoldFile = "/fonts/lazy/Mplus1Rest-ExtraBold.otf";
constexpr const char* cCjkRegularFile = "/fonts/lazy/FallbackCJK-Regular.otf";
constexpr const char* cCjkBoldFile = "/fonts/lazy/FallbackCJK-Bold.otf";
constexpr const char* cSymbolsFile = "/fonts/lazy/FallbackSymbols.ttf";

FontLocator::Face Bundled(const char* file) {
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec) ? FontLocator::Face{file, 0} : FontLocator::Face{};
}

} // namespace

// M PLUS 1 covers Japanese and Latin alike, so the language does not change the choice.
FontLocator::Faces FontLocator::Find(std::string_view) {
    Faces faces{Bundled(cRegularFile), Bundled(cBoldFile), {}};
    for (const Fallback& fallback :
         {Fallback{Bundled(cGameRegularFile), Bundled(cGameBoldFile)},
          Fallback{Bundled(cRestRegularFile), Bundled(cRestBoldFile)},
          Fallback{Bundled(cCjkRegularFile), Bundled(cCjkBoldFile)}, Fallback{Bundled(cSymbolsFile), {}}}) {
        if (fallback.mRegular.Found()) {
            faces.mFallbacks.push_back(fallback);
        }
    }
    return faces;
}

} // namespace engine
