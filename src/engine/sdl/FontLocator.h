#pragma once

#include <string>
#include <string_view>

namespace engine {

/// Finds the font files the text renderer uses, asked of fontconfig so that no path is written
/// into the game: the game's typeface M PLUS 1 (Japanese and proportional Latin in one face) in a
/// medium weight for plain text and ExtraBold for bold text; without it, the best installed
/// scalable sans-serif face that covers the language (IPA Gothic on our machines).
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
    /// The family looked for first.
    static constexpr const char* cFamily = "M PLUS 1";

    /// Asks fontconfig; returns empty faces when fontconfig cannot load its configuration.
    /// Takes tens of milliseconds on a cold font cache, so callers keep the result.
    static Faces Find(std::string_view language = "ja");
};

} // namespace engine
