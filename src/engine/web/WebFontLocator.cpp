// The browser has no fontconfig: the page's data file carries the game's typeface, M PLUS 1, in
// the two weights the text renderer uses, at fixed paths (see cmake/WebApp.cmake).

#include "engine/sdl/FontLocator.h"

#include <filesystem>
#include <system_error>

namespace engine {

namespace {

constexpr const char* cRegularFile = "/fonts/Mplus1-Medium.otf";
constexpr const char* cBoldFile = "/fonts/Mplus1-ExtraBold.otf";

FontLocator::Face Bundled(const char* file) {
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec) ? FontLocator::Face{file, 0} : FontLocator::Face{};
}

} // namespace

// M PLUS 1 covers Japanese and Latin alike, so the language does not change the choice.
FontLocator::Faces FontLocator::Find(std::string_view) { return {Bundled(cRegularFile), Bundled(cBoldFile)}; }

} // namespace engine
