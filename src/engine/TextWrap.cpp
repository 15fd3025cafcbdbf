#include "engine/TextWrap.h"

#include "engine/TextBreaks.h"
#include "engine/Utf8.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

constexpr int cBalanceSteps = 14; ///< halvings of the width range when balancing: 1/16384 of the width

/// One paragraph (a text without line breaks), where it may be cut, and the widths of the pieces
/// between those places. A line's width is first estimated as the sum of its pieces' (one
/// measurement a piece, instead of one of each whole line tried) and then measured whole.
struct Paragraph {
    std::string_view mText;
    std::vector<std::size_t> mEnds;      ///< where a line may end (TextBreaks::LineEnds)
    std::vector<std::size_t> mGraphemes; ///< character boundaries, 0 first
    std::vector<float> mWidths;          ///< of each piece [mEnds[i - 1], mEnds[i])
    std::vector<float> mEndWidths;       ///< of each piece without its white space at the end
};

/// A line of a paragraph: its bytes [mBegin, mEnd), spaces at its end left out.
struct Line {
    std::size_t mBegin = 0;
    std::size_t mEnd = 0;
};

/// The end of `text[begin, end)` without the white space (spaces, ideographic spaces, tabs) at
/// its end.
std::size_t WithoutTrailingSpace(std::string_view text, std::size_t begin, std::size_t end) {
    while (end > begin) {
        std::size_t at = end - 1;
        while (at > begin && (static_cast<unsigned char>(text[at]) & 0xC0u) == 0x80u) {
            --at;
        }
        const auto [code, length] = DecodeUtf8(text, at);
        if (length == 0 || !u_isUWhiteSpace(static_cast<UChar32>(code))) {
            break;
        }
        end = at;
    }
    return end;
}

/// Lines of the paragraph at `maxWidth`, each as long as it can be. `cuts` counts the lines that
/// end inside a word (a word wider than the line).
std::vector<Line> Greedy(const Paragraph& p, float maxWidth, const TextWrap::WidthOf& width, int& cuts) {
    std::vector<Line> lines;
    cuts = 0;
    const std::string_view text = p.mText;
    auto fits = [&](std::size_t begin, std::size_t end) {
        return width(text.substr(begin, WithoutTrailingSpace(text, begin, end) - begin)) <= maxWidth;
    };
    std::size_t start = 0;
    std::size_t next = 0; // the first line end after start, in p.mEnds
    while (start < text.size()) {
        while (next < p.mEnds.size() && p.mEnds[next] <= start) {
            ++next;
        }
        // The most pieces whose widths together fit; the first one measured again when the line
        // starts inside it (after a cut word).
        const bool whole = next == 0 ? start == 0 : p.mEnds[next - 1] == start;
        std::size_t count = 0;
        float before = 0.0f; // the pieces before the one tried, with their spaces
        for (std::size_t i = next; i < p.mEnds.size(); ++i) {
            float piece = p.mWidths[i];
            float pieceEnd = p.mEndWidths[i];
            if (i == next && !whole) {
                const std::string_view rest = text.substr(start, p.mEnds[i] - start);
                piece = width(rest);
                pieceEnd = width(text.substr(start, WithoutTrailingSpace(text, start, p.mEnds[i]) - start));
            }
            if (before + pieceEnd > maxWidth) {
                break;
            }
            before += piece;
            ++count;
        }
        // Measured whole: kerning or shaping across pieces may make the line a little wider.
        while (count > 0 && !fits(start, p.mEnds[next + count - 1])) {
            --count;
        }
        std::size_t best = count > 0 ? p.mEnds[next + count - 1] : 0;
        if (best == 0) {
            // Not even the first word fits: as many of its characters as fit, one at least.
            const std::size_t wordEnd = next < p.mEnds.size() ? p.mEnds[next] : text.size();
            auto g = std::upper_bound(p.mGraphemes.begin(), p.mGraphemes.end(), start);
            best = g != p.mGraphemes.end() ? *g : text.size();
            for (++g; g != p.mGraphemes.end() && *g < wordEnd && fits(start, *g); ++g) {
                best = *g;
            }
            best = std::min(best, wordEnd);
            if (best < wordEnd) {
                ++cuts;
            }
        }
        lines.push_back({start, WithoutTrailingSpace(text, start, best)});
        start = best;
    }
    return lines;
}

bool IsOrphan(const Paragraph& p, const Line& line) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i + 1 < p.mGraphemes.size(); ++i) {
        const std::size_t at = p.mGraphemes[i];
        if (at >= line.mBegin && at < line.mEnd) {
            const auto [code, length] = DecodeUtf8(p.mText, at);
            chars += (length != 0 && u_isUWhiteSpace(static_cast<UChar32>(code))) ? 0 : 1;
        }
    }
    return chars <= TextWrap::cOrphanChars;
}

void WrapParagraph(std::string_view text, float maxWidth, const TextWrap::WidthOf& width, std::string_view language,
                   std::string& out) {
    if (text.empty()) {
        return;
    }
    Paragraph p{text, TextBreaks::LineEnds(text, language), TextBreaks::Graphemes(text), {}, {}};
    for (std::size_t i = 0; i < p.mEnds.size(); ++i) {
        const std::size_t begin = i == 0 ? 0 : p.mEnds[i - 1];
        const std::size_t end = WithoutTrailingSpace(text, begin, p.mEnds[i]);
        p.mEndWidths.push_back(width(text.substr(begin, end - begin)));
        p.mWidths.push_back(end == p.mEnds[i] ? p.mEndWidths.back() : width(text.substr(begin, p.mEnds[i] - begin)));
    }
    int cuts = 0;
    std::vector<Line> lines = Greedy(p, maxWidth, width, cuts);
    if (lines.size() >= 2 && IsOrphan(p, lines.back())) {
        // The narrowest width that needs no more lines and cuts no more words: the lines share
        // the text evenly.
        const std::size_t count = lines.size();
        float narrow = 0.0f;
        float wide = maxWidth;
        for (int step = 0; step < cBalanceSteps; ++step) {
            const float middle = (narrow + wide) * 0.5f;
            int middleCuts = 0;
            const std::size_t middleCount = Greedy(p, middle, width, middleCuts).size();
            (middleCount <= count && middleCuts <= cuts ? wide : narrow) = middle;
        }
        int balancedCuts = 0;
        std::vector<Line> balanced = Greedy(p, wide, width, balancedCuts);
        if (balanced.size() == count && balancedCuts <= cuts) {
            lines = std::move(balanced);
        }
    }
    if (lines.size() == 1) {
        out.append(text); // nothing to break: the paragraph as it is, its spaces included
        return;
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            out += '\n';
        }
        out.append(text.substr(lines[i].mBegin, lines[i].mEnd - lines[i].mBegin));
    }
}

} // namespace

std::string TextWrap::Wrap(std::string_view text, float maxWidth, const WidthOf& measure, std::string_view language) {
    // Words come back (a licence says "the" a few hundred times): each text is measured once.
    std::unordered_map<std::string, float> known;
    const WidthOf width = [&](std::string_view line) {
        const auto [at, added] = known.try_emplace(std::string(line), 0.0f);
        if (added) {
            at->second = measure(line);
        }
        return at->second;
    };
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    std::string paragraph;
    for (std::size_t at = 0; at <= text.size(); ++at) {
        if (at == text.size() || text[at] == '\n') {
            WrapParagraph(paragraph, maxWidth, width, language, out);
            if (at < text.size()) {
                out += '\n';
            }
            paragraph.clear();
        } else if (text[at] != '\r') {
            paragraph.push_back(text[at]);
        }
    }
    return out;
}

} // namespace engine
