#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Finds the font files the text renderer uses, asked of fontconfig so that no path is written
/// into the game: the game's typeface M PLUS 1 (Japanese and proportional Latin in one face) in a
/// medium weight for plain text and ExtraBold for bold text; without it, the best installed
/// scalable sans-serif face that covers the language (IPA Gothic on our machines). Behind it, the
/// faces that draw what it has no glyph for, tried in order for each character: a complete
/// Japanese face (full-width forms, rare kanji, symbols), a colour emoji face and a symbol face.
class FontLocator {
public:
    /// One font file; collections (.ttc) hold several faces, told apart by index.
    struct Face {
        std::string mFile;
        int mIndex = 0;
        bool Found() const { return !mFile.empty(); }
    };
    /// A face that draws the characters the faces before it lack.
    struct Fallback {
        Face mRegular;
        Face mBold;          ///< a real bold face; not found when the family has none
        bool mColor = false; ///< colour glyphs (emoji), tried first for an emoji-style character
        /// Bitmaps of fixed sizes only (colour emoji are): drawn at their own size and scaled.
        bool mBitmap = false;
    };
    struct Faces {
        Face mRegular;                    ///< not found when no installed font covers the language
        Face mBold;                       ///< a real bold face; not found when the family has none (synthesise it)
        std::vector<Fallback> mFallbacks; ///< in the order they are tried
    };
    /// The family looked for first.
    static constexpr const char* cFamily = "M PLUS 1";
    /// The fallback faces: from each group, the first family installed.
    static constexpr std::array<std::array<const char*, 2>, 3> cFallbackFamilies{
        {{"Noto Sans CJK JP", "IPAGothic"}, {"Noto Color Emoji", nullptr}, {"Symbola", nullptr}}};

    /// Asks fontconfig; returns empty faces when fontconfig cannot load its configuration.
    /// Takes tens of milliseconds on a cold font cache, so callers keep the result.
    static Faces Find(std::string_view language = "ja");
};

} // namespace engine
