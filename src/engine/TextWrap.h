#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

/// Breaks text into lines that fit a width, as measured by the caller (the platform's font), at
/// the places Unicode's line-breaking rules allow (TextBreaks::LineEnds): after spaces, between
/// Japanese characters but never before closing punctuation, a small kana or "ー". The text's
/// own line breaks are kept. A word wider than the whole line is cut between two characters.
///
/// A paragraph whose last line would hold only one or two characters (a lone "す。") is set
/// again at the narrowest width that keeps its number of lines, so that its lines come out
/// of even length and the last one is no orphan.
class TextWrap {
public:
    /// Width of one line of text (no line breaks in it), in any unit the maximum is given in.
    using WidthOf = std::function<float(std::string_view line)>;

    /// The most characters (grapheme clusters, spaces left out) a last line may hold and still
    /// count as an orphan.
    static constexpr std::size_t cOrphanChars = 2;

    /// `text` with line breaks ('\n') inserted so that every line is at most `maxWidth` wide
    /// (a '\r' is dropped). Spaces at an inserted break are dropped, a paragraph that needs no
    /// break is left as it is; a line is never empty unless the text
    /// had an empty line; `measure` says how wide a line is. `language` picks the rules (e.g. "ja",
    /// "en").
    static std::string Wrap(std::string_view text, float maxWidth, const WidthOf& measure, std::string_view language);
};

} // namespace engine
