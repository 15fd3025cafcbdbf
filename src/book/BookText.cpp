/*
 * Turns numbers and profile texts into the strings the train book shows, from the arguments alone.
 * Wrap cuts a text into code points, gathers them up to a line break and passes the piece to
 * WrapLine, which appends it to the result with further breaks. Working on code points keeps a cut
 * from splitting a Japanese character.
 */
#include "book/BookText.h"

#include <vector>

namespace BookText {

std::string EntryNumber(std::int32_t id) { return (id > 9 ? "No.0" : "No.00") + std::to_string(id); }

// The tests run from the largest limit down, since a billion would pass the lower ones too. For
// example, 99999 stays plain, 9999999 gives "9999K" and 10000000 gives "10M".
std::string DetailProfit(std::uint64_t profit) {
    if (profit > 999'999'999u) {
        return std::to_string(profit / 1'000'000'000u) + "B";
    }
    if (profit > 9'999'999u) {
        return std::to_string(profit / 1'000'000u) + "M";
    }
    if (profit > 99'999u) {
        return std::to_string(profit / 1'000u) + "K";
    }
    return std::to_string(profit);
}

namespace {

/// The text cut into UTF-8 code points (a broken byte stands alone).
std::vector<std::string> CodePoints(const std::string& text) {
    std::vector<std::string> points;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The top bits of the first byte give the length: 0xE3 shifted right by 4 is 0xe, so three
        // bytes.
        std::size_t length = lead < 0x80           ? 1
                             : (lead >> 5) == 0x6  ? 2
                             : (lead >> 4) == 0xe  ? 3
                             : (lead >> 3) == 0x1e ? 4
                                                   : 1;
        if (i + length > text.size()) {
            length = 1;
        }
        points.push_back(text.substr(i, length));
        i += length;
    }
    return points;
}

/// Characters a Japanese line does not start with: closing punctuation, small kana, the long
/// vowel mark. A cut before one of them moves behind it.
bool StaysWithPrevious(const std::string& point) {
    static const std::string cNoLineStart[] = {"、", "。", "，", "．", "！", "？", "」", "』", "）", "ー", "～",
                                               "ッ", "ャ", "ュ", "ョ", "ァ", "ィ", "ゥ", "ェ", "ォ", "っ", "ゃ",
                                               "ゅ", "ょ", "ぁ", "ぃ", "ぅ", "ぇ", "ぉ", "!",  "?",  ".",  ","};
    for (const std::string& c : cNoLineStart) {
        if (point == c) {
            return true;
        }
    }
    return false;
}

// Needs `columns` above zero, which Wrap ensures, so that the cut lies past `start` and the loop
// advances.
void WrapLine(const std::vector<std::string>& line, std::size_t columns, std::string& out) {
    std::size_t start = 0;
    while (line.size() - start > columns) {
        // The last space within the line's reach, else a hard cut.
        std::size_t cut = start + columns;
        bool atSpace = false;
        // Starts one past the last character that fits, so a word filling the line exactly stays
        // whole: with 2 columns, "ab cd" is cut at index 2.
        for (std::size_t i = start + columns; i > start; --i) {
            if (line[i] == " ") {
                cut = i;
                atSpace = true;
                break;
            }
        }
        // With 3 columns, "あいう。え" moves its cut from 3 to 4, and the first line gets four
        // characters.
        while (!atSpace && cut < line.size() && StaysWithPrevious(line[cut])) {
            ++cut;
        }
        // Only such marks were left, so the rest goes out below without a break.
        if (cut >= line.size()) {
            break;
        }
        for (std::size_t i = start; i < cut; ++i) {
            out += line[i];
        }
        out += '\n';
        start = cut;
        while (start < line.size() && line[start] == " ") {
            ++start;
        }
    }
    for (std::size_t i = start; i < line.size(); ++i) {
        out += line[i];
    }
}

} // namespace

std::string Wrap(const std::string& text, std::size_t columns) {
    if (columns == 0) {
        return text;
    }
    std::string out;
    std::vector<std::string> line;
    for (const std::string& point : CodePoints(text)) {
        // A blank line is an empty piece that adds nothing but this break, so it survives.
        if (point == "\n") {
            WrapLine(line, columns, out);
            out += '\n';
            line.clear();
        } else {
            line.push_back(point);
        }
    }
    WrapLine(line, columns, out);
    return out;
}

} // namespace BookText
