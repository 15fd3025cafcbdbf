// The catalogues of the player's texts (data/text/ja.json, en.json) against each other and
// against the sources that look them up, and the lookup itself.
// RAILYARD_DATA_DIR names the data folder and RAILYARD_SOURCE_DIR the game's src folder.

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/headless/HeadlessPlatform.h"
#include "foundation/GameText.h"
#include "support/SourceScan.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unicode/uscript.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <utility>
#include <vector>

#ifndef RAILYARD_DATA_DIR
#error "RAILYARD_DATA_DIR must name the data folder"
#endif
#ifndef RAILYARD_SOURCE_DIR
#error "RAILYARD_SOURCE_DIR must name the game's source folder"
#endif

namespace {

using SourceScan::Literal;
using SourceScan::Literals;
using SourceScan::ReadFile;
using SourceScan::SourceFile;
using SourceScan::Sources;

// One language file in two forms: mText holds the bytes as read and mJson the parsed value, so a
// test can compare the file's own layout with what the parser would write.
struct Catalogue {
    std::string mName;
    std::string mText;
    nlohmann::json mJson;
};

Catalogue Shipped(const std::string& language) {
    Catalogue catalogue{
        language, ReadFile(std::filesystem::path(RAILYARD_DATA_DIR) / "text" / (language + ".json")), {}};
    // With exceptions off, a text that does not parse gives a discarded value instead of a throw.
    // is_object() is false for it, so a test that asks for an object first fails with a message
    // rather than stopping on an exception.
    catalogue.mJson = nlohmann::json::parse(catalogue.mText, nullptr, false);
    return catalogue;
}

/// The placeholders ("{0}", "{1}") a text holds, in order of first appearance.
std::vector<std::string> Placeholders(const std::string& text) {
    std::vector<std::string> found;
    // One digit between the braces: "{0}" matches, while "{10}" and "{}" do not. The pattern is
    // static, so it is compiled once and not for each text.
    static const std::regex placeholder(R"(\{[0-9]\})");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it) {
        if (std::find(found.begin(), found.end(), it->str()) == found.end()) {
            found.push_back(it->str());
        }
    }
    // Sorted because languages put their values in different orders: "{1} / {0}" and "{0} / {1}"
    // both give {0}, {1} and compare equal. Repeats were dropped above, so a text may also use a
    // value more often than its counterpart does.
    std::sort(found.begin(), found.end());
    return found;
}

// The sources --------------------------------------------------------------------------------

/// Whether the text holds a character of the Japanese scripts: kana or kanji.
bool HasJapanese(std::string_view text) {
    std::int32_t at = 0;
    const auto length = static_cast<std::int32_t>(text.size());
    while (at < length) {
        UChar32 c = 0;
        // Reads one code point and moves `at` past it, also when the bytes are not valid UTF-8.
        // Then c is negative, and the loop goes on with the next bytes instead of standing still.
        U8_NEXT(text.data(), at, length, c);
        if (c < 0) {
            continue;
        }
        UErrorCode status = U_ZERO_ERROR;
        const UScriptCode script = uscript_getScript(c, &status);
        // Punctuation and signs shared between writing systems belong to the Common script and do
        // not count, so a text of "、" and "！" alone is not Japanese here, while one kana or kanji
        // anywhere is enough.
        if (U_SUCCESS(status) && (script == USCRIPT_HIRAGANA || script == USCRIPT_KATAKANA || script == USCRIPT_HAN ||
                                  script == USCRIPT_KATAKANA_OR_HIRAGANA)) {
            return true;
        }
    }
    return false;
}

/// Japanese string literals that are not texts of the player and stand outside log calls:
/// file (under src/) and literal.
const std::set<std::pair<std::string, std::string>> cNotTexts = {
    // The log lines of the lucky merges, kept with their outcomes and logged when one is drawn.
    {"yard/TrainSynthesis.cpp", "スケバン誕生"},
    {"yard/TrainSynthesis.cpp", "溶解女誕生"},
    {"yard/TrainSynthesis.cpp", "店長誕生"},
    {"yard/TrainSynthesis.cpp", "金誕生"},
};

// Looking texts up -------------------------------------------------------------------------------

/// An engine whose only resource root is a folder of the test's own.
class LookupTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(mFolder / "text");
        // The sink captures this fixture and gathers the lines in mLog. The sink that was set
        // before is kept so that TearDown can put it back.
        mPrevious = engine::Log::SetSink([this](engine::Log::eLevel level, std::string_view line) {
            mLog.push_back((level == engine::Log::eLevel::ERROR ? "[error] " : "[info] ") + std::string(line));
        });
    }
    void TearDown() override {
        // The engine goes first, while its folder and the sink are still there. The sink must be
        // put back before the fixture dies, since it writes to mLog, and the folder is deleted
        // last.
        mEngine.reset();
        engine::Log::SetSink(mPrevious);
        std::filesystem::remove_all(mFolder);
    }
    void Write(const std::string& language, const std::string& text) {
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete before a following Start. An existing file of that language is replaced.
        std::ofstream(mFolder / "text" / (language + ".json"), std::ios::binary) << text;
    }
    void Start(const std::string& language) {
        // The old engine is destroyed before the new one is made, so two never live side by side;
        // a test can call Start again to change the language or to read rewritten files.
        mEngine.reset();
        engine::Engine::Options options;
        options.mResourceRoots = {mFolder};
        options.mLanguage = language;
        options.mDataFolder = mFolder;
        mEngine = std::make_unique<engine::Engine>(mPlatform, options);
    }

    // The process id keeps test processes that run at the same time out of one another's folder.
    std::filesystem::path mFolder =
        std::filesystem::temp_directory_path() / ("railyard-texts-" + std::to_string(::getpid()));
    engine::HeadlessPlatform mPlatform;
    std::unique_ptr<engine::Engine> mEngine;
    std::vector<std::string> mLog;
    engine::Log::Sink mPrevious;
};

} // namespace

TEST(TextCatalogueTest, BothLanguagesHoldTheSameKeysWithTexts) {
    const Catalogue ja = Shipped("ja");
    const Catalogue en = Shipped("en");
    for (const Catalogue* catalogue : {&ja, &en}) {
        ASSERT_TRUE(catalogue->mJson.is_object()) << catalogue->mName << ".json is not a JSON object";
        // One entry a line, keys sorted, two spaces in, line breaks in texts escaped: what a
        // reviewer reads in a diff. A key given twice would not survive this either.
        EXPECT_EQ(catalogue->mText, catalogue->mJson.dump(2) + "\n")
            << catalogue->mName << ".json is not in its written form (sorted keys, one a line, indent 2)";
        // At least one dot is needed: "shop.nothing_here" fits, "shop" and "Shop.title" do not.
        static const std::regex keyForm(R"([a-z0-9_]+(\.[a-z0-9_]+)+)");
        for (const auto& [key, text] : catalogue->mJson.items()) {
            EXPECT_TRUE(std::regex_match(key, keyForm))
                << catalogue->mName << ": " << key << " is not subsystem.purpose";
            // An assertion, since get<std::string>() below throws on a value that is not a string.
            ASSERT_TRUE(text.is_string()) << catalogue->mName << ": " << key;
            EXPECT_FALSE(text.get<std::string>().empty()) << catalogue->mName << ": " << key << " is empty";
        }
    }
    for (const auto& [key, text] : ja.mJson.items()) {
        EXPECT_TRUE(en.mJson.contains(key)) << key << " is in ja.json only";
    }
    for (const auto& [key, text] : en.mJson.items()) {
        // Asked before ja.mJson[key]: the catalogue is const, and operator[] on a const object
        // must not be given a missing key.
        if (!ja.mJson.contains(key)) {
            ADD_FAILURE() << key << " is in en.json only";
        } else if (text.is_string() && ja.mJson[key].is_string()) {
            EXPECT_EQ(Placeholders(text.get<std::string>()), Placeholders(ja.mJson[key].get<std::string>()))
                << key << ": the two languages fill different values";
        }
    }
}

TEST(TextCatalogueTest, EveryKeyTheCodeUsesIsInBothCatalogues) {
    const Catalogue ja = Shipped("ja");
    const Catalogue en = Shipped("en");
    ASSERT_TRUE(ja.mJson.is_object() && en.mJson.is_object());
    // A lookup names its key first; a key kept for later is marked with TextKey.
    static const std::regex lookup(R"(\b(GameText|GameTextIn|TextKey)\(\s*"([^"]*)\")");
    std::set<std::string> used;
    for (const SourceFile& file : Sources()) {
        if (file.mPath == "foundation/GameText.h" || file.mPath == "foundation/GameText.cpp") {
            continue;
        }
        // Group 2 is the key: GameText("a.count", {"3"}) yields a.count. A call whose first
        // argument is not a literal is not matched, which is why such keys need TextKey where they
        // are written.
        for (auto it = std::sregex_iterator(file.mText.begin(), file.mText.end(), lookup); it != std::sregex_iterator();
             ++it) {
            const std::string key = (*it)[2].str();
            used.insert(key);
            EXPECT_TRUE(ja.mJson.contains(key)) << file.mPath << " looks up " << key << ", which ja.json lacks";
            EXPECT_TRUE(en.mJson.contains(key)) << file.mPath << " looks up " << key << ", which en.json lacks";
        }
    }
    // Guards against a scan that finds nothing, for which the loop above would pass without
    // checking a key. The set holds distinct keys, so repeated lookups do not help to reach the
    // number.
    EXPECT_GT(used.size(), 100u) << "the scan of " RAILYARD_SOURCE_DIR " found next to no lookups";
    // The browser page's own notices look their texts up too (pageText('KEY')).
    const std::string page = ReadFile(std::filesystem::path(RAILYARD_SOURCE_DIR) / ".." / "web" / "install.js");
    static const std::regex pageLookup(R"(\bpageText\('([^']*)'\))");
    std::size_t pageKeys = 0;
    for (auto it = std::sregex_iterator(page.begin(), page.end(), pageLookup); it != std::sregex_iterator(); ++it) {
        const std::string key = (*it)[1].str();
        used.insert(key);
        ++pageKeys;
        EXPECT_TRUE(ja.mJson.contains(key)) << "web/install.js looks up " << key << ", which ja.json lacks";
        EXPECT_TRUE(en.mJson.contains(key)) << "web/install.js looks up " << key << ", which en.json lacks";
    }
    EXPECT_GT(pageKeys, 0u) << "the scan of web/install.js found no lookups";
    // The other direction: a text no scan has met is reported. Walking the English file is enough,
    // because another test holds both files to the same keys.
    for (const auto& [key, text] : en.mJson.items()) {
        EXPECT_TRUE(used.count(key)) << key << " is in the catalogues but no code looks it up";
    }
}

TEST(TextCatalogueTest, NoJapaneseSentenceIsLeftInTheCode) {
    // Which exceptions were met, so the loop at the end can report those that no longer apply.
    std::set<std::pair<std::string, std::string>> allowedSeen;
    for (const SourceFile& file : Sources()) {
        for (const Literal& literal : Literals(file.mText)) {
            if (literal.mInLog || !HasJapanese(literal.mText)) {
                continue;
            }
            if (cNotTexts.count({file.mPath, literal.mText})) {
                allowedSeen.insert({file.mPath, literal.mText});
                continue;
            }
            ADD_FAILURE() << file.mPath << ":" << literal.mLine << ": \"" << literal.mText
                          << "\" belongs in the text catalogues (data/text), looked up by its key";
        }
    }
    for (const auto& allowed : cNotTexts) {
        EXPECT_TRUE(allowedSeen.count(allowed))
            << allowed.first << " no longer holds \"" << allowed.second << "\": take it off the list";
    }
}

TEST(TextCatalogueTest, TheSourceScanSeesLiteralsAsTheCompilerDoes) {
    // Holds what a simple search for quotes would get wrong: quotes in both kinds of comment, the
    // apostrophe in 1'000, a nested call, a raw string with a quote inside, the character '"' and
    // an escaped quote.
    const std::string source = "// \"コメント\"\n"
                               "/* \"注釈\" */ int a = 1'000;\n"
                               "engine::Log::Info(\"発進\" + std::to_string(f(\"合成\")));\n"
                               "label = R\"x(生の\"文字)x\"; char q = '\"'; s = \"a\\\"テキスト\";\n";
    const std::vector<Literal> literals = Literals(source);
    ASSERT_EQ(literals.size(), 4u);
    EXPECT_EQ(literals[0].mText, "発進");
    EXPECT_TRUE(literals[0].mInLog);
    EXPECT_EQ(literals[1].mText, "合成");
    EXPECT_TRUE(literals[1].mInLog) << "still inside the log call's parentheses";
    EXPECT_EQ(literals[2].mText, "生の\"文字");
    EXPECT_FALSE(literals[2].mInLog);
    EXPECT_EQ(literals[2].mLine, 4);
    // The text is kept as written in the source, so the backslash before the quote is still there.
    EXPECT_EQ(literals[3].mText, "a\\\"テキスト");
    EXPECT_TRUE(HasJapanese(literals[3].mText));
    EXPECT_FALSE(HasJapanese("Speed x2 ×、！"));
}

TEST_F(LookupTest, TextsComeInTheDeviceLanguageWithTheirValuesFilled) {
    Write("ja", R"({"a.count": "あと{0}秒（{1}）{0}", "a.plain": "日本語"})");
    Write("en", R"({"a.count": "{0} s ({1}) {0} {2}", "a.plain": "English"})");
    Start("ja-JP");
    EXPECT_EQ(GameText("a.plain"), "日本語");
    EXPECT_EQ(GameText("a.count", {"3", "x"}), "あと3秒（x）3");
    EXPECT_EQ(GameTextIn("a.plain", false), "English");
    // No catalogue exists for French, so English answers.
    Start("fr");
    EXPECT_EQ(GameText("a.plain"), "English");
    EXPECT_EQ(GameText("a.count", {"12"}), "12 s ({1}) 12 {2}") << "a value not given leaves its placeholder";
    EXPECT_TRUE(mLog.empty());
}

TEST_F(LookupTest, AMissingTextShowsItsKeyAndIsLoggedOnce) {
    Write("en", R"({"a.plain": "English"})");
    Start("en");
    EXPECT_EQ(GameText("shop.nothing_here"), "shop.nothing_here");
    EXPECT_EQ(GameText("shop.nothing_here", {"1"}), "shop.nothing_here");
    EXPECT_EQ(mLog, std::vector<std::string>{"[error] the text catalogue text/en has no text \"shop.nothing_here\""});
}

TEST_F(LookupTest, ABrokenCatalogueIsSaidOnceAndTheKeysShow) {
    const std::pair<const char*, const char*> cases[] = {
        {"{\"a.plain\": \"unterminated", "is not a JSON object of texts"},
        {"[\"a.plain\"]", "is not a JSON object of texts"},
        {"{\"a.plain\": \"\xff\xfe\"}", "is not a JSON object of texts"}, // not UTF-8
        {nullptr, "is missing"},
    };
    for (const auto& [text, why] : cases) {
        // Clears what the previous round wrote; with no file there it does nothing, and for
        // nullptr the file stays away.
        std::filesystem::remove(mFolder / "text" / "en.json");
        if (text != nullptr) {
            Write("en", text);
        }
        mLog.clear();
        // A new engine for each case: the report is given once per engine, so the two lookups
        // below leave a single line.
        Start("en");
        EXPECT_EQ(GameText("a.plain"), "a.plain");
        EXPECT_EQ(GameText("a.other"), "a.other");
        ASSERT_EQ(mLog.size(), 1u) << why;
        EXPECT_NE(mLog[0].find(why), std::string::npos) << mLog[0];
    }
    Write("en", R"({"a.plain": "English", "a.number": 3, "a.list": ["x"]})");
    mLog.clear();
    Start("en");
    EXPECT_EQ(GameText("a.plain"), "English");
    EXPECT_EQ(GameText("a.number"), "a.number");
    // The number and the list are the two entries. Just the first line is compared, so anything
    // the lookups log afterwards does not matter here.
    EXPECT_EQ(mLog.front(), "[error] the text catalogue text/en holds 2 entries that are not texts; they are left out");
}

TEST(TextCatalogueTest, WithNoEngineTheShippedTextsAnswer) {
    // The answer without an engine is what is tested, so an engine left over from another test
    // must stop this one.
    ASSERT_EQ(engine::Engine::CurrentOrNull(), nullptr);
    const nlohmann::json en = Shipped("en").mJson;
    const nlohmann::json ja = Shipped("ja").mJson;
    // An empty object has no first entry, and begin().key() would then be invalid.
    ASSERT_TRUE(en.is_object() && !en.empty());
    const std::string key = en.begin().key();
    EXPECT_EQ(GameText(key), en[key].get<std::string>()) << "English where no device says otherwise";
    EXPECT_EQ(GameTextIn(key, true), ja[key].get<std::string>());
}
