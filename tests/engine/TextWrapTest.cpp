#include "engine/TextWrap.h"
#include "engine/TextBreaks.h"
#include "engine/TextInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::TextBreaks;
using engine::TextInput;
using engine::TextWrap;

const std::string cFamily = "\U0001F468\u200D\U0001F469\u200D\U0001F467"; // 18 bytes
const std::string cFlag = "\U0001F1EF\U0001F1F5";                         // 8 bytes

TEST(TextBreaksTest, GraphemesKeepSequencesMarksAndFlagsWhole) {
    const std::string text = "e\u0301a" + cFamily + cFlag;
    EXPECT_EQ(TextBreaks::Graphemes(text), (std::vector<std::size_t>{0, 3, 4, 22, 30}));
    EXPECT_EQ(TextBreaks::CountGraphemes(text), 4u);
    EXPECT_EQ(TextBreaks::Graphemes(""), std::vector<std::size_t>{0});
    EXPECT_EQ(TextBreaks::CountGraphemes("a\xff b"), 4u) << "a broken byte is one character of its own";
    EXPECT_EQ(TextBreaks::CountGraphemes("\u304B\u3099"), 1u) << "か with a combining voicing mark";
}

TEST(TextBreaksTest, JapaneseLinesNeverStartWithClosingMarksSmallKanaOrTheLongVowel) {
    // Each character is 3 bytes: a line may end only where the next one may start a line.
    EXPECT_EQ(TextBreaks::LineEnds("す。は", "ja"), (std::vector<std::size_t>{6, 9}));
    EXPECT_EQ(TextBreaks::LineEnds("ロッコ", "ja"), (std::vector<std::size_t>{6, 9}));
    EXPECT_EQ(TextBreaks::LineEnds("とー「あ」、い", "ja"), (std::vector<std::size_t>{6, 18, 21}));
    EXPECT_EQ(TextBreaks::LineEnds("a tiny-engine", "en-US"), (std::vector<std::size_t>{2, 7, 13}));
    EXPECT_EQ(TextBreaks::LineEnds("", "ja"), std::vector<std::size_t>{});
}

TEST(TextWrapTest, BreaksWhereTheRulesAllowAndSetsNoLoneLastCharacters) {
    // One unit of width per character, as a fixed-width font would measure.
    const TextWrap::WidthOf columns = [](std::string_view line) {
        return static_cast<float>(TextBreaks::CountGraphemes(line));
    };
    struct Case {
        const char* mText;
        float mWidth;
        const char* mLanguage;
        std::string mExpected;
    };
    const Case cases[] = {
        {"a tiny green engine", 8.0f, "en", "a tiny\ngreen\nengine"},
        {"short", 40.0f, "en", "short"},
        {"one\ntwo three", 5.0f, "en", "one\ntwo\nthree"},
        {"a\r\n\nb", 5.0f, "en", "a\n\nb"},
        {"abcdefghij", 4.0f, "en", "abcd\nefgh\nij"}, // a word wider than the line is cut
        // "す。" alone on the last line: set again as two even lines.
        {"ちびっこ機関車です。", 8.0f, "ja", "ちびっこ機\n関車です。"},
        // 。 and ッ stay with the character before them; "けこ" would be alone.
        {"あいうえお。かきくけこ", 5.0f, "ja", "あいうえ\nお。かき\nくけこ"},
        {"トロッコです", 3.0f, "ja", "トロッ\nコです"},
        {"", 5.0f, "ja", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextWrap::Wrap(c.mText, c.mWidth, columns, c.mLanguage), c.mExpected) << c.mText;
    }
    EXPECT_EQ(TextWrap::Wrap(cFamily + cFamily + cFamily + cFlag, 2.0f, columns, "ja"),
              cFamily + cFamily + "\n" + cFamily + cFlag)
        << "no line ends inside an emoji sequence";
}

TEST(TextInputClustersTest, TheBoundCountsClustersAndKeepsTheirJoinersAndMarks) {
    EXPECT_EQ(TextInput::CountChars(cFamily + cFlag + "e\u0301"), 3u);
    EXPECT_EQ(TextInput::Clean(cFamily + cFlag + "abc", 3), cFamily + cFlag + "a");
    EXPECT_EQ(TextInput::Clean("\u200D\uFE0Fx\u200B\u200Ey", 16), "xy")
        << "joiners and selectors with nothing to attach to go, as do zero-width spaces and marks";
    EXPECT_EQ(TextInput::Clean("\u2764\uFE0F", 16), "\u2764\uFE0F");
    // A letter under a pile of combining accents is still one character, of bounded size.
    std::string piled = "a";
    for (int i = 0; i < 1000; ++i) {
        piled += "\u0301";
    }
    const std::string kept = TextInput::Clean(piled + "b", 16);
    EXPECT_EQ(TextInput::CountChars(kept), 2u);
    EXPECT_LE(kept.size(), TextInput::cMaxCharBytes + 1);
    EXPECT_EQ(kept.back(), 'b');

    TextInput keyboard;
    keyboard.Begin("", 2);
    keyboard.Insert(cFamily);
    keyboard.Insert("e");
    keyboard.Insert("\u0301");
    keyboard.Insert("z");
    EXPECT_EQ(keyboard.Text(), cFamily + "e\u0301") << "an accent joins the last letter even in a full field";
    keyboard.Backspace();
    EXPECT_EQ(keyboard.Text(), cFamily);
    keyboard.Backspace();
    EXPECT_EQ(keyboard.Text(), "");
}

} // namespace
