#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Where UTF-8 text may be cut, as Unicode says (ICU's break iterators): between user-perceived
/// characters (grapheme clusters: a letter with its combining accents, an emoji sequence joined
/// by zero-width joiners, a flag of two regional indicators) and between the places a line may
/// end (UAX #14, with a language's own rules). Offsets are in bytes of the text, always on a
/// code point's first byte; broken UTF-8 is read as U+FFFD, one byte a character. Without ICU's
/// data (reported once), every code point stands alone.
class TextBreaks {
public:
    /// Offsets at which one grapheme cluster ends and the next begins: 0 first, the text's size
    /// last (just 0 for an empty text).
    static std::vector<std::size_t> Graphemes(std::string_view utf8);
    /// Grapheme clusters of the text: what a person counts as its characters.
    static std::size_t CountGraphemes(std::string_view utf8);
    /// Offsets at which a line may end (after a space, between two ideographs, after a hyphen...)
    /// by the line-breaking rules of `language` (a BCP 47 tag such as "ja" or "en"): the strict
    /// rules, under which no line starts with closing punctuation, a small kana or the long vowel
    /// mark. 0 is not included; the text's size is (for a non-empty text).
    static std::vector<std::size_t> LineEnds(std::string_view utf8, std::string_view language);
};

} // namespace engine
