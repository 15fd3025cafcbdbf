#pragma once

#include <string>
#include <string_view>

namespace engine {

/// Finds the font files the text renderer uses: a scalable sans-serif face that covers a
/// language (Japanese by default), asked of fontconfig so that no path is written into the game.
class FontLocator {
public:
    /// One font file; collections (.ttc) hold several faces, told apart by index.
    struct Face {
        std::string mFile;
        int mIndex = 0;
        bool Found() const { return !mFile.empty(); }
    };
    struct Faces {
        Face mRegular; ///< not found when no installed font covers the language
        Face mBold;    ///< a real bold face; not found when the family has none (synthesise it)
    };

    /// Asks fontconfig; returns empty faces when fontconfig cannot load its configuration.
    /// Takes tens of milliseconds on a cold font cache, so callers keep the result.
    static Faces Find(std::string_view language = "ja");
};

} // namespace engine
