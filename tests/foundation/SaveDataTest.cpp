/*
 * Drives the game's store through a temporary folder per test. Setters change only memory, Save
 * writes a byte order mark and the encrypted JSON while moving older files into the backups, and a
 * new store on the same folder reads it all back. Tests therefore prepare files first and then
 * restart the store, since a store reads only when it is made. Later tests damage, block or kill
 * the work between those steps and check which game is loaded. Folder, validator and log sink are
 * shared by the whole process, so the fixture sets them for each test.
 */
#include "foundation/SaveData.h"

#include "engine/DurableFile.h"
#include "engine/Log.h"
#include "foundation/Crypt.h"
#include "foundation/Serialization.h"

#include "support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <chrono>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <locale>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Map = SaveDataBase::Map;
using IntList = std::vector<std::int32_t>;
using FloatList = std::vector<float>;

// A save begins with these three bytes. Parsing also takes a text without them, but a file that
// holds nothing else counts as damaged.
constexpr std::string_view cByteOrderMark = "\xEF\xBB\xBF";

// Gives an empty text for a file that cannot be opened, so a comparison with expected bytes fails
// instead of throwing.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Binary mode keeps line ends and zero bytes as given, which the damage tests depend on.
void WriteBytes(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

/// A save file holding `json` as its plain text, made without our JSON writer.
std::string FileWithJson(std::string_view json) { return std::string(cByteOrderMark) + Crypt::Encrypt(json); }

/// Each test gets a folder of its own and a fresh store in it; log lines are captured.
class SaveDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        mFolder = fs::temp_directory_path() / ("railyard-savedata-" + std::to_string(::getpid()) + "-" + test->name());
        fs::remove_all(mFolder);
        fs::create_directories(mFolder);
        // Errors go to one list and all other levels to the other. The sink holds a pointer to
        // this fixture, so TearDown must replace it before the fixture is gone.
        mPreviousSink = engine::Log::SetSink([this](engine::Log::eLevel level, std::string_view line) {
            (level == engine::Log::eLevel::ERROR ? mErrors : mInfos).emplace_back(line);
        });
        // This comes before UseFolder because the validator is consulted while a store loads.
        SaveData::SetValidator({}); // the game's own check is not under test here
        SaveData::UseFolder(mFolder);
    }
    void TearDown() override {
        // The store leaves the folder before the folder is deleted.
        SaveData::UseFolder({});
        engine::Log::SetSink(std::move(mPreviousSink));
        std::error_code ignored;
        fs::remove_all(mFolder, ignored);
    }

    fs::path MainFile() const { return mFolder / SaveDataBase::FileName(); }
    // The suffix is added to the whole name and replaces no extension. This is the newest backup,
    // the same file as BackupPath(1).
    fs::path BackupFile() const { return MainFile().string() + ".bak"; }
    /// A new store on the same folder, as the next start of the game would make.
    void Restart() { SaveData::UseFolder(mFolder); }

    /// The files of the folder whose names contain `part`.
    std::vector<fs::path> FilesNamedWith(const std::string& part) const {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(mFolder)) {
            // Only the file name is searched, so a match in the folder's own path does not count.
            if (entry.path().filename().string().find(part) != std::string::npos) {
                files.push_back(entry.path());
            }
        }
        return files;
    }
    /// Damaged main files and backups that were set aside.
    std::vector<fs::path> SetAsideFiles() const { return FilesNamedWith(".corrupt-"); }
    // Looks for the bytes and not for a name, because the store picks the names of the files it
    // sets aside while it runs.
    bool SetAsideHolds(std::string_view bytes) const {
        for (const fs::path& file : SetAsideFiles()) {
            if (ReadBytes(file) == bytes) {
                return true;
            }
        }
        return false;
    }

    fs::path mFolder;
    // Tests that count these lines after earlier steps clear the list first, so that only the step
    // under test is counted.
    std::vector<std::string> mErrors;
    std::vector<std::string> mInfos;
    engine::Log::Sink mPreviousSink;
};

// Typed values ----------------------------------------------------------------------------------

TEST_F(SaveDataTest, TypedGettersGiveTheDefaultOnlyForAnAbsentKey) {
    EXPECT_EQ(SaveData::GetInt("mRank", 1), 1);
    EXPECT_EQ(SaveData::GetFloat("mVolumeBGM", 1.0f), 1.0f);
    EXPECT_EQ(SaveData::GetString("mUserName", "Guest"), "Guest");

    // A present value is read as the asked type; what does not read gives 0, not the default.
    const struct {
        const char* mText;
        std::int32_t mInt;
        float mFloat;
    } cases[] = {
        {"3", 3, 3.0f},
        {"-3", -3, -3.0f},
        {"abc", 0, 0.0f},
        {"", 0, 0.0f},
        {"2147483647", INT32_MAX, 2147483647.0f},
        {"-2147483648", INT32_MIN, -2147483648.0f},
        {"2147483648", 0, 2147483648.0f}, // beyond 32 bits
        {"1.5", 0, 1.5f},
        {"0.75", 0, 0.75f},
        {"1e3", 0, 1000.0f},
        {"12abc", 0, 0.0f},
        {" 7", 0, 0.0f},
        {"7 ", 0, 0.0f},
        {"0,5", 0, 0.0f},  // a comma is never a decimal separator here
        {"1e60", 0, 0.0f}, // no float holds it
    };
    // The default of 99 appears nowhere in the table, so a getter that wrongly fell back to it
    // would show. For "2147483648" the integer is 0 because it does not fit, while the float still
    // reads.
    for (const auto& c : cases) {
        SaveData::SetString("mRank", c.mText);
        EXPECT_EQ(SaveData::GetInt("mRank", 99), c.mInt) << '"' << c.mText << '"';
        EXPECT_EQ(SaveData::GetFloat("mRank", 99.0f), c.mFloat) << '"' << c.mText << '"';
    }

    // Values are kept as text whatever setter wrote them, so each getter reads the "-3" in its own
    // way.
    SaveData::SetInt("mMedal", -3);
    EXPECT_EQ(SaveData::GetString("mMedal"), "-3");
    EXPECT_EQ(SaveData::GetFloat("mMedal", 1.0f), -3.0f);
}

TEST_F(SaveDataTest, FloatsAreWrittenWithUpToSevenDigitsAndAPoint) {
    const struct {
        float mValue;
        const char* mText;
    } cases[] = {
        {0.75f, "0.75"}, {0.1f, "0.1"},           {1.0f / 3.0f, "0.3333333"}, {-2.5f, "-2.5"},
        {100.0f, "100"}, {1234567.0f, "1234567"}, {1e10f, "1e+10"},           {0.0f, "0"},
    };
    // Seven digits do not bring back each float exactly: "0.3333333" reads as the float one step
    // below 1/3. The comparison therefore allows a few steps, unlike the one for lists further
    // down.
    for (const auto& c : cases) {
        SaveData::SetFloat("mVolumeSE", c.mValue);
        EXPECT_EQ(SaveData::GetString("mVolumeSE"), c.mText);
        EXPECT_FLOAT_EQ(SaveData::GetFloat("mVolumeSE", 9.0f), c.mValue) << c.mText;
    }
}

/// Switches the process to a locale whose decimal separator is a comma, for one test.
class CommaLocale {
public:
    CommaLocale() {
        // Installed locales and their spelling differ between systems, so several names are tried.
        // std::locale throws for a name it does not know, and the loop moves on.
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
            try {
                std::locale::global(std::locale(name)); // also sets the C library's locale
            } catch (const std::runtime_error&) {
                continue;
            }
            // Asks the C library itself, since a locale that was accepted is of use only if its
            // separator really is a comma.
            if (std::string(std::localeconv()->decimal_point) == ",") {
                mActive = true;
                return;
            }
        }
    }
    // Goes back to the classic locale, not to whichever one was set before. Without this, later
    // tests in the process would run with the comma.
    ~CommaLocale() {
        std::locale::global(std::locale::classic());
        std::setlocale(LC_ALL, "C");
    }
    bool Active() const { return mActive; }

private:
    bool mActive = false;
};

TEST_F(SaveDataTest, FloatTextKeepsItsPointUnderACommaLocale) {
    SaveData::SetFloat("mVolumeBGM", 0.25f); // written before the change, as in an earlier run
    // The object lives to the end of the test body, so the locale is reset on the skip path as
    // well.
    const CommaLocale locale;
    if (!locale.Active()) {
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }
    SaveData::SetFloat("mVolumeSE", 0.75f);
    EXPECT_EQ(SaveData::GetString("mVolumeSE"), "0.75");
    EXPECT_EQ(SaveData::GetFloat("mVolumeSE", 1.0f), 0.75f);
    EXPECT_EQ(SaveData::GetFloat("mVolumeBGM", 1.0f), 0.25f);
    // Lists are written by other code than single floats, so their decimal point is checked
    // separately.
    SaveData::SetList("haveTrainAnimTime", FloatList{1.5f});
    EXPECT_EQ(SaveData::GetString("haveTrainAnimTime"), R"({"target":[1.5]})");
}

TEST_F(SaveDataTest, ListsAreStoredAsTargetJsonAndReadBack) {
    SaveData::SetList("trainID", IntList{2, 5, 9});
    EXPECT_EQ(SaveData::GetString("trainID"), R"({"target":[2,5,9]})");
    EXPECT_EQ(SaveData::GetListInt("trainID"), IntList({2, 5, 9}));
    // The stored text does not say which type wrote it: an integer list can be read as floats.
    EXPECT_EQ(SaveData::GetListFloat("trainID"), FloatList({2.0f, 5.0f, 9.0f}));

    SaveData::SetList("haveTrainAnimTime", FloatList{0.1f, -2.0f, 3.25f});
    // A whole number in a float list keeps its fraction, -2.0, whereas SetFloat writes 100 as
    // plain "100".
    EXPECT_EQ(SaveData::GetString("haveTrainAnimTime"), R"({"target":[0.1,-2.0,3.25]})");

    // Saved empty is not absent: the caller can tell "nothing saved" from "no trains".
    SaveData::SetList("haveTrainID", IntList{});
    EXPECT_EQ(SaveData::GetString("haveTrainID"), R"({"target":[]})");
    EXPECT_EQ(SaveData::GetListInt("haveTrainID", IntList{7}), IntList{});
    // Without a default an absent key gives nullopt; with one it gives the default. The empty list
    // saved above gives neither.
    EXPECT_EQ(SaveData::GetList<std::int32_t>("rareTrain"), std::nullopt);
    EXPECT_EQ(SaveData::GetListInt("rareTrain", IntList{7}), IntList{7});

    // Extremes come back exactly.
    const IntList ints = {INT32_MIN, -1, 0, INT32_MAX};
    // The list has both ends of the float range, the smallest denormal and a negative zero.
    // 16777217 is 2^24 + 1, which no float holds, so the compiler already rounds it to 16777216.
    const FloatList floats = {FLT_MAX,     -FLT_MAX,    FLT_MIN, std::numeric_limits<float>::denorm_min(),
                              1.0f / 3.0f, 16777217.0f, -0.0f};
    SaveData::SetList("ints", ints);
    SaveData::SetList("floats", floats);
    EXPECT_EQ(SaveData::GetListInt("ints"), ints);
    const auto back = SaveData::GetListFloat("floats");
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), floats.size());
    for (std::size_t i = 0; i < floats.size(); ++i) {
        // Bits are compared because == calls -0.0 and 0.0 equal and would miss a lost sign.
        EXPECT_EQ(std::bit_cast<std::uint32_t>((*back)[i]), std::bit_cast<std::uint32_t>(floats[i])) << i;
    }
}

TEST_F(SaveDataTest, AValueThatIsNotAListReadsAsAnEmptyList) {
    const struct {
        const char* mText;
        // The two flags differ where the type decides: 1.5 or 2147483648 spoils an integer list
        // but is fine as a float.
        bool mIntsRead; ///< whether an integer list reads it
        bool mFloatsRead;
    } cases[] = {
        {"abc", false, false},
        {"[1,2]", false, false}, // a bare array, not our object
        {R"({"target":"1,2"})", false, false},
        {R"({"target":["1"]})", false, false}, // text is not a number
        {R"({"other":[1]})", false, false},
        {R"({"target":[1.5]})", false, true},        // a fraction is no integer
        {R"({"target":[2147483648]})", false, true}, // beyond 32 bits
        {R"({"target":[-2147483649]})", false, true},
        {R"({"target":[1e39]})", false, false}, // beyond float
        {R"({"target":[1,2)", false, false},    // cut short
    };
    for (const auto& c : cases) {
        SaveData::SetString("trainCount", c.mText);
        // The default holds one element, so the emptiness checks below tell an unreadable list
        // from a default returned by mistake. One bad element empties the whole list.
        const auto ints = SaveData::GetListInt("trainCount", IntList{7});
        const auto floats = SaveData::GetListFloat("trainCount", FloatList{7.0f});
        ASSERT_TRUE(ints && floats) << c.mText;
        EXPECT_EQ(ints->empty(), !c.mIntsRead) << c.mText;
        EXPECT_EQ(floats->empty(), !c.mFloatsRead) << c.mText;
    }
}

// Lists are read from their text without building a document: whatever the text, what comes out
// must be what parsing it into a document and reading that gives.
TEST(SaveListTextTest, ReadingTheTextGivesWhatTheDocumentGives) {
    // A fixed seed repeats the same texts, and a failure prints the text that caused it.
    std::mt19937 random(20261224);
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    const std::vector<std::string> scalars = {"0",
                                              "-0",
                                              "7",
                                              "-12",
                                              "2147483647",
                                              "2147483648",
                                              "-2147483649",
                                              "1.5",
                                              "-0.0",
                                              "1e39",
                                              "1e-50",
                                              "3.4028235e38",
                                              "null",
                                              "true",
                                              "\"1\"",
                                              "18446744073709551616",
                                              "0.1",
                                              "1E2",
                                              "-9223372036854775809"};
    std::function<std::string(int)> value = [&](int depth) -> std::string {
        // Below depth 3 a quarter of the values are scalars, half are arrays and a quarter
        // objects. At depth 3 pick(1) can only give 0, a scalar, which ends the recursion.
        const int kind = pick(depth > 2 ? 1 : 4);
        if (kind == 0) {
            return scalars[static_cast<std::size_t>(pick(static_cast<int>(scalars.size())))];
        }
        if (kind == 1 || kind == 2) {
            std::string text = "[";
            // The count is drawn once in the loop's first part; drawn in the condition it would
            // change on each pass.
            for (int i = 0, n = pick(5); i < n; ++i) {
                text += (i > 0 ? "," : "") + value(depth + 1);
            }
            return text + "]";
        }
        std::string text = "{";
        for (int i = 0, n = pick(4); i < n; ++i) {
            // "Target" differs only in case from the name a list uses. Names are drawn
            // independently, so "target" can also occur twice in one object, and both readers must
            // then agree on which one counts.
            const char* names[] = {"\"target\"", "\"other\"", "\"Target\"", "\"keys\""};
            text += std::string(i > 0 ? "," : "") + names[pick(4)] + ":" + value(depth + 1);
        }
        return text + "}";
    };
    for (int round = 0; round < 20000; ++round) {
        std::string text = value(0);
        if (round % 3 == 0 && !text.empty()) { // damage: cut, or a stray character
            const auto at = static_cast<std::size_t>(pick(static_cast<int>(text.size())));
            // Half of the damaged texts are cut at a position before their end, possibly to
            // nothing; the others gain one of eight characters that mean something to a JSON
            // parser or break a number.
            text = pick(2) == 0 ? text.substr(0, at) : text.insert(at, 1, "],{: 1x\""[pick(8)]);
        }
        // With exceptions turned off a broken text gives a discarded document, so the expected
        // answer for damage comes out of the same comparison.
        const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
        const auto ints = Serialization<std::int32_t>::FromJson(document);
        ASSERT_EQ(Serialization<std::int32_t>::ListFromText(text), ints ? std::optional(ints->ToList()) : std::nullopt)
            << text;
        const auto floats = Serialization<float>::FromJson(document);
        const auto read = Serialization<float>::ListFromText(text);
        ASSERT_EQ(read.has_value(), floats.has_value()) << text;
        if (read) {
            const FloatList expected = floats->ToList();
            ASSERT_EQ(read->size(), expected.size()) << text;
            for (std::size_t i = 0; i < expected.size(); ++i) {
                // Equal bits also tell 0.0 from -0.0. Two NaNs count as equal whatever their bits
                // are.
                ASSERT_TRUE(std::bit_cast<std::uint32_t>((*read)[i]) == std::bit_cast<std::uint32_t>(expected[i]) ||
                            (std::isnan((*read)[i]) && std::isnan(expected[i])))
                    << text;
            }
        }
    }
}

// Keys ------------------------------------------------------------------------------------------

TEST_F(SaveDataTest, AnEmptyKeyIsRefusedAndChangesNothing) {
    SaveData::SetString("mCoin", "100");
    // The calls are kept as functions so that a single loop can check the exception and the
    // unchanged store after each of them.
    const std::function<void()> operations[] = {
        [] { SaveData::SetString("", "1"); },
        [] { SaveData::GetString("", "1"); },
        [] { SaveData::SetInt("", 1); },
        [] { SaveData::GetInt("", 1); },
        [] { SaveData::SetFloat("", 1.0f); },
        [] { SaveData::GetFloat("", 1.0f); },
        [] { SaveData::SetList("", IntList{1}); },
        [] { SaveData::SetList("", FloatList{1.0f}); },
        [] { SaveData::GetListInt(""); },
        [] { SaveData::GetListFloat(""); },
        [] { SaveData::Remove(""); },
    };
    for (std::size_t i = 0; i < std::size(operations); ++i) {
        try {
            operations[i]();
            // Reached only when the call did not throw.
            ADD_FAILURE() << "operation " << i << " took an empty key";
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), "invalid key!!") << i;
        }
        EXPECT_EQ(SaveData::Keys(), std::vector<std::string>{"mCoin"}) << i;
    }
    // Asking whether an empty key exists is allowed and answers false, unlike the operations
    // above.
    EXPECT_FALSE(SaveData::ContainsKey(""));
    EXPECT_EQ(SaveData::GetString("mCoin"), "100");
}

TEST_F(SaveDataTest, KeysAreCaseSensitiveAndCanBeRemovedOrCleared) {
    SaveData::SetString("mCoin", "1");
    SaveData::SetString("mcoin", "2");
    SaveData::SetInt("mRank", 3);
    // Keys come in byte order, where capitals stand before small letters: the R of mRank sorts
    // before the c of mcoin.
    EXPECT_EQ(SaveData::Keys(), (std::vector<std::string>{"mCoin", "mRank", "mcoin"}));
    EXPECT_EQ(SaveData::GetString("mCoin"), "1");
    EXPECT_FALSE(SaveData::ContainsKey("MCOIN"));

    SaveData::Remove("mcoin");
    // Removing a key that is not there is no error and leaves the others alone.
    SaveData::Remove("never-there");
    EXPECT_EQ(SaveData::Keys(), (std::vector<std::string>{"mCoin", "mRank"}));
    SaveData::Clear();
    EXPECT_TRUE(SaveData::Keys().empty());
}

// The file ----------------------------------------------------------------------------------------

TEST_F(SaveDataTest, OnlySaveWritesAndTheFileIsReadOnceAtCreation) {
    SaveData::SetString("mCoin", "12000");
    Restart();
    EXPECT_FALSE(SaveData::ContainsKey("mCoin")) << "nothing reaches the disk before Save";
    EXPECT_FALSE(fs::exists(MainFile()));

    // The restart dropped the unsaved value, so it has to be set again before the save that
    // counts.
    SaveData::SetString("mCoin", "12000");
    ASSERT_TRUE(SaveData::Save());
    Restart();
    EXPECT_EQ(SaveData::GetString("mCoin"), "12000");

    // The store made above does not notice a later change of its file.
    WriteBytes(MainFile(), SaveDataBase::MakeFileText({{"mCoin", "1"}}));
    EXPECT_EQ(SaveData::GetString("mCoin"), "12000");
    EXPECT_TRUE(mErrors.empty());
}

TEST_F(SaveDataTest, TheFileIsOneLineOfBase64OverTheCompactJson) {
    SaveData::SetString("mCoin", "12000");
    SaveData::SetInt("mRank", 3);
    SaveData::SetList("trainID", IntList{2, 5, 9});
    ASSERT_TRUE(SaveData::Save());
    const std::string file = ReadBytes(MainFile());
    ASSERT_TRUE(file.starts_with(cByteOrderMark));
    const std::string line = file.substr(cByteOrderMark.size());
    // The allowed set has no line end, so this also shows that nothing follows the text.
    EXPECT_EQ(line.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos)
        << "one line, no terminator";
    const std::string plain = Crypt::Decrypt(line);
    const std::string json = R"({"keys":["mCoin","mRank","trainID"],"values":["12000","3","{\"target\":[2,5,9]}"]})";
    EXPECT_EQ(plain.substr(0, json.size()), json);
    // Rounds up to whole blocks of 16: a JSON text of 81 bytes would take 96 / 16 * 16 = 96.
    EXPECT_EQ(plain.size(), (json.size() + 15) / 16 * 16);
}

TEST_F(SaveDataTest, EveryFileDecryptsToItsJsonAndAtMostFifteenZeros) {
    // Stores of many sizes, so that the JSON text ends at every place within a block.
    std::string grow;
    // The value of round n has n letters and each round adds a key, so the text grows by a
    // different amount each time.
    for (int size = 0; size < 40; ++size) {
        SaveData::SetString("k" + std::to_string(size), grow);
        grow += static_cast<char>('a' + size % 26);
        ASSERT_TRUE(SaveData::Save());
        const std::string plain = Crypt::Decrypt(ReadBytes(MainFile()).substr(cByteOrderMark.size()));
        // The JSON ends in a brace and holds no raw zero byte, so the last byte that is not zero
        // marks its end.
        const std::size_t end = plain.find_last_not_of('\0') + 1;
        EXPECT_LE(plain.size() - end, 15u) << size;
        EXPECT_EQ(plain.size() % 16, 0u);
        ASSERT_EQ(plain[end - 1], '}');
        Restart();
        // The restarted store must hold all the keys so far, because the next round adds to what
        // was loaded.
        EXPECT_EQ(SaveData::Keys().size(), static_cast<std::size_t>(size + 1));
    }
}

TEST_F(SaveDataTest, ParseFileTextTakesOnlyTheFirstPairsAndRefusesWhatIsNotASave) {
    const struct {
        const char* mJson;
        Map mData;
    } pairs[] = {
        {R"({"keys":["a","b","c"],"values":["1","2"]})", {{"a", "1"}, {"b", "2"}}}, // a key without value
        {R"({"keys":["a"],"values":["1","2"]})", {{"a", "1"}}},                     // a value without key
        {R"({"keys":["a","a"],"values":["1","2"]})", {{"a", "2"}}},                 // the later one wins
        {R"({"values":["1"],"keys":["a"],"more":0})", {{"a", "1"}}},                // order and extras
        {R"({"keys":[],"values":[]})", {}},
    };
    for (const auto& c : pairs) {
        EXPECT_EQ(SaveDataBase::ParseFileText(FileWithJson(c.mJson)), c.mData) << c.mJson;
    }
    // The same uneven file must also load through a store and not only through the parser: the key
    // without a value is dropped and the other two stay.
    WriteBytes(MainFile(), FileWithJson(pairs[0].mJson));
    Restart();
    EXPECT_EQ(SaveData::Keys(), (std::vector<std::string>{"a", "b"}));

    const std::string good = SaveDataBase::MakeFileText({{"mCoin", "1"}});
    const std::string line = good.substr(cByteOrderMark.size());
    // The mark is optional, and one line end of either kind is accepted. Two line ends are among
    // the refused texts below.
    for (const std::string& accepted : {good, line, good + "\n", good + "\r\n"}) {
        EXPECT_TRUE(SaveDataBase::ParseFileText(accepted)) << accepted;
    }
    std::string badLetter = good;
    // Position 8 lies beyond the three bytes of the mark, so the damage falls inside the Base64
    // text and the length stays the same.
    badLetter[8] = '*';
    const std::string refused[] = {
        "",
        std::string(cByteOrderMark),
        good + "\n\n",
        badLetter,
        good.substr(0, good.size() - 4), // Base64 of less than whole blocks
        std::string(cByteOrderMark) + "QUJD",
        FileWithJson("not json"),
        FileWithJson(R"({"keys":["a"],"values":["1"]}x)"),
        FileWithJson("[]"),
        FileWithJson(R"({"keys":["a"]})"),
        FileWithJson(R"({"keys":[1],"values":["1"]})"),
        FileWithJson(R"({"keys":["a"],"values":[1]})"),
        FileWithJson(R"({"keys":"a","values":"1"})"),
    };
    for (const std::string& text : refused) {
        std::string problem;
        // A refusal must also fill in a reason. Parsing works without the pointer too, as the
        // calls above show.
        EXPECT_FALSE(SaveDataBase::ParseFileText(text, &problem)) << text;
        EXPECT_FALSE(problem.empty()) << text;
    }
}

// Recovery ------------------------------------------------------------------------------------

TEST_F(SaveDataTest, SavingKeepsThePreviousFileAsTheBackup) {
    SaveData::SetString("mCoin", "1");
    ASSERT_TRUE(SaveData::Save());
    EXPECT_FALSE(fs::exists(BackupFile())) << "the first save has nothing to keep";
    SaveData::SetString("mCoin", "2");
    ASSERT_TRUE(SaveData::Save());
    EXPECT_EQ(SaveDataBase::ParseFileText(ReadBytes(MainFile())), (Map{{"mCoin", "2"}}));
    EXPECT_EQ(SaveDataBase::ParseFileText(ReadBytes(BackupFile())), (Map{{"mCoin", "1"}}));
    EXPECT_TRUE(FilesNamedWith(".tmp").empty()) << "no temporary file is left";

    // Three generations of backups, the newest first; the oldest drops out.
    for (const char* coins : {"3", "4", "5"}) {
        // After the saves 1 to 5 the main file holds 5 and the backups 4, 3 and 2; the 1 has
        // dropped out.
        SaveData::SetString("mCoin", coins);
        ASSERT_TRUE(SaveData::Save());
    }
    // Made here only to ask for the backup names of each generation.
    const SaveDataBase store(mFolder);
    EXPECT_EQ(SaveDataBase::ParseFileText(ReadBytes(MainFile())), (Map{{"mCoin", "5"}}));
    EXPECT_EQ(SaveDataBase::ParseFileText(ReadBytes(store.BackupPath(1))), (Map{{"mCoin", "4"}}));
    EXPECT_EQ(SaveDataBase::ParseFileText(ReadBytes(store.BackupPath(2))), (Map{{"mCoin", "3"}}));
    EXPECT_EQ(SaveDataBase::ParseFileText(ReadBytes(store.BackupPath(3))), (Map{{"mCoin", "2"}}));
    EXPECT_FALSE(fs::exists(MainFile().string() + ".bak4"));
    EXPECT_TRUE(FilesNamedWith(".tmp").empty());
}

TEST_F(SaveDataTest, ADamagedMainFileFallsBackToTheBackupAndIsKept) {
    const std::string good = SaveDataBase::MakeFileText({{"mCoin", "500"}});
    const struct {
        const char* mWhat;
        std::string mBytes;
    } damages[] = {
        {"empty", ""},
        {"not Base64", "\xEF\xBB\xBFthis is not Base64!"},
        {"cut short", good.substr(0, good.size() - 8)},
        {"not JSON", FileWithJson("{\"keys\":[\"mCoin\"],\"val")},
        {"wrong shape", FileWithJson(R"({"keys":["mCoin"],"values":[500]})")},
    };
    for (const auto& damage : damages) {
        // Both files are written anew in each round, because the round before left a restored main
        // file.
        WriteBytes(MainFile(), damage.mBytes);
        WriteBytes(BackupFile(), good);
        mErrors.clear();
        Restart();
        EXPECT_EQ(SaveData::GetString("mCoin"), "500") << damage.mWhat;
        EXPECT_EQ(mErrors.size(), 1u) << damage.mWhat;
        // The restored file equals the backup byte for byte, so it was not merely loaded into
        // memory.
        EXPECT_EQ(ReadBytes(MainFile()), good) << damage.mWhat << ": the backup is the save file again";
        EXPECT_TRUE(SetAsideHolds(damage.mBytes)) << damage.mWhat;
    }
    EXPECT_EQ(SetAsideFiles().size(), std::size(damages)) << "each under a name of its own";

    // Ending now without a save still finds the game at the next start.
    Restart();
    EXPECT_EQ(SaveData::GetString("mCoin"), "500");
    // The next save keeps the restored game as the backup.
    SaveData::SetString("mCoin", "600");
    ASSERT_TRUE(SaveData::Save());
    // The main file was good again after the restore, so this save moves it into the backup place:
    // 500 in the backup, 600 in the main file.
    EXPECT_EQ(ReadBytes(BackupFile()), good);
    Restart();
    EXPECT_EQ(SaveData::GetString("mCoin"), "600");
}

TEST_F(SaveDataTest, WhenBothFilesAreDamagedTheyAreSetAsideAndANewGameStarts) {
    const std::string rounds[][2] = {
        {"garbage", FileWithJson("[]")},
        {"\xEF\xBB\xBF", "more garbage"}, // a second time within the same second still finds new names
    };
    // Collects the damaged bytes of both rounds, so a second round that overwrote a file from the
    // first would be noticed.
    std::vector<std::string> keptSoFar;
    for (const auto& round : rounds) {
        WriteBytes(MainFile(), round[0]);
        WriteBytes(BackupFile(), round[1]);
        mErrors.clear();
        Restart();
        EXPECT_TRUE(SaveData::Keys().empty());
        ASSERT_EQ(mErrors.size(), 2u) << "one line for each damaged file";
        // The damaged backup is the last hope here, so its line is the one that announces the new
        // game.
        EXPECT_NE(mErrors[1].find("starting a new game"), std::string::npos) << mErrors[1];
        EXPECT_FALSE(fs::exists(MainFile()));
        EXPECT_FALSE(fs::exists(BackupFile()));
        keptSoFar.push_back(round[0]);
        keptSoFar.push_back(round[1]);
        for (const std::string& bytes : keptSoFar) {
            EXPECT_TRUE(SetAsideHolds(bytes)) << bytes;
        }
    }
    // Two rounds of two damaged files leave four files, none sharing a name.
    EXPECT_EQ(SetAsideFiles().size(), keptSoFar.size());
}

TEST_F(SaveDataTest, AMissingSaveFileLoadsTheNewestGoodBackupAndOnlyNoFilesAtAllIsANewGame) {
    Restart();
    EXPECT_TRUE(SaveData::Keys().empty());
    EXPECT_EQ(SaveData::LoadReport().mState, SaveDataBase::eLoad::EMPTY);
    EXPECT_TRUE(fs::is_empty(mFolder)) << "loading writes nothing";
    EXPECT_FALSE(SaveData::TakeLoadNotice().has_value()) << "a first start tells the player nothing";

    // No save file but a backup (a start killed in the middle of a restore, or a deleted file):
    // the backup is the game, and the save file again.
    const std::string backup = SaveDataBase::MakeFileText({{"mCoin", "7"}});
    WriteBytes(BackupFile(), backup);
    Restart();
    EXPECT_EQ(SaveData::GetString("mCoin"), "7");
    EXPECT_EQ(SaveData::LoadReport().mState, SaveDataBase::eLoad::RESTORED);
    EXPECT_EQ(ReadBytes(MainFile()), backup);
    EXPECT_EQ(ReadBytes(BackupFile()), backup) << "the backup stays as it was";
    // Taking the notice also clears it, so the second call has nothing left to give.
    ASSERT_TRUE(SaveData::TakeLoadNotice().has_value()) << "the player is told, once";
    EXPECT_FALSE(SaveData::TakeLoadNotice().has_value());

    // The newest good generation wins: a damaged first backup goes aside, the second is loaded.
    const SaveDataBase store(mFolder);
    fs::remove(MainFile());
    WriteBytes(BackupFile(), "damaged");
    WriteBytes(store.BackupPath(2), SaveDataBase::MakeFileText({{"mCoin", "6"}}));
    WriteBytes(store.BackupPath(3), SaveDataBase::MakeFileText({{"mCoin", "5"}}));
    // With the main file gone, the first backup damaged and 6 and 5 behind it, the store must skip
    // the damaged one and stop at 6.
    Restart();
    EXPECT_EQ(SaveData::GetString("mCoin"), "6");
    EXPECT_TRUE(SetAsideHolds("damaged"));
    // The damaged backup was moved away, so its place stays empty and is not filled from the older
    // generations.
    EXPECT_FALSE(fs::exists(BackupFile()));
}

// A damaged save file is never pushed into the backups, and a new game never pushes a good
// backup out: the generations move on only past a save file that was good.
TEST_F(SaveDataTest, OnlyAGoodSaveFileMovesTheBackupsOn) {
    const SaveDataBase store(mFolder);
    const std::string good = SaveDataBase::MakeFileText({{"mCoin", "100"}});
    WriteBytes(MainFile(), "damaged");
    WriteBytes(BackupFile(), good);
    {
        // The disk is full: the backup cannot be copied back over the damaged file.
        FileSizeLimit full(16);
        Restart();
        // The game is loaded from the backup even though the backup could not be written back as
        // the main file.
        EXPECT_EQ(SaveData::GetString("mCoin"), "100");
        SaveData::SetString("mCoin", "101");
        EXPECT_FALSE(SaveData::Save());
    }
    EXPECT_EQ(ReadBytes(BackupFile()), good) << "the good backup is where it was";
    EXPECT_FALSE(fs::exists(store.BackupPath(2)));
    // The damaged file was kept aside before anything else happened.
    EXPECT_TRUE(SetAsideHolds("damaged"));

    // Room again: the first save replaces the damaged file without moving the backups on.
    ASSERT_TRUE(SaveData::Save());
    EXPECT_EQ(ReadBytes(BackupFile()), good);
    EXPECT_FALSE(fs::exists(store.BackupPath(2)));
    EXPECT_EQ(SaveDataBase::ParseFileText(ReadBytes(MainFile())), (Map{{"mCoin", "101"}}));
    // From then on the good save file moves them on.
    SaveData::SetString("mCoin", "102");
    ASSERT_TRUE(SaveData::Save());
    EXPECT_EQ(SaveDataBase::ParseFileText(ReadBytes(BackupFile())), (Map{{"mCoin", "101"}}));
    // Now the generations have moved by one: 102 is the save, 101 the first backup and 100 the
    // second.
    EXPECT_EQ(ReadBytes(store.BackupPath(2)), good);
}

TEST_F(SaveDataTest, KeysAndValuesOfDifferentLengthsAreDamageRepairedWithOneLine) {
    const auto map = SaveDataBase::ParseFileText(FileWithJson(R"({"keys":["a","b","c"],"values":["1","2"]})"));
    EXPECT_EQ(map, (Map{{"a", "1"}, {"b", "2"}}));
    // The parser logs this line itself and still returns the pairs that fit, so an uneven file is
    // repaired and not set aside.
    ASSERT_EQ(mErrors.size(), 1u);
    EXPECT_NE(mErrors[0].find("3 keys and 2 values"), std::string::npos) << mErrors[0];
}

TEST_F(SaveDataTest, AFileTheValidatorRefusesIsDamaged) {
    // The validator sees the parsed pairs. A returned text refuses the file and becomes part of
    // the error line; nullopt accepts it.
    SaveData::SetValidator([](const Map& data) -> std::optional<std::string> {
        if (data.contains("bad")) {
            return "holds bad";
        }
        return std::nullopt;
    });
    const std::string good = SaveDataBase::MakeFileText({{"mCoin", "5"}});
    const std::string refused = SaveDataBase::MakeFileText({{"mCoin", "6"}, {"bad", "1"}});
    WriteBytes(MainFile(), refused);
    WriteBytes(BackupFile(), good);
    Restart();
    EXPECT_EQ(SaveData::GetString("mCoin"), "5");
    ASSERT_EQ(mErrors.size(), 1u);
    EXPECT_NE(mErrors[0].find("holds bad"), std::string::npos) << mErrors[0];
    EXPECT_TRUE(SetAsideHolds(refused));

    mErrors.clear();
    WriteBytes(MainFile(), refused);
    WriteBytes(BackupFile(), refused);
    Restart();
    // If the validator refuses the backup as well, the store starts empty instead of taking the
    // refused data, and both files leave their places.
    EXPECT_TRUE(SaveData::Keys().empty());
    EXPECT_EQ(mErrors.size(), 2u);
    EXPECT_FALSE(fs::exists(MainFile()));
    EXPECT_FALSE(fs::exists(BackupFile()));
    SaveData::SetValidator({});
}

TEST_F(SaveDataTest, ABatchWritesOnceSoTheBackupIsThePreviousSave) {
    SaveData::SetString("mCoin", "1");
    ASSERT_TRUE(SaveData::Save());
    const std::string first = ReadBytes(MainFile());
    {
        // While a batch is open, Save answers true but writes nothing, and finishing a nested
        // batch writes nothing either. Only the outer Finish puts the changes on disk, in a single
        // write.
        SaveData::Batch batch;
        SaveData::SetString("haveTrainID", "yard");
        EXPECT_TRUE(SaveData::Save()); // an owner's own write inside the batch
        {
            SaveData::Batch nested;
            EXPECT_TRUE(nested.Finish());
        }
        EXPECT_EQ(ReadBytes(MainFile()), first) << "nothing is written before the batch ends";
        SaveData::SetString("mCoin", "2");
        SaveData::Save();
        EXPECT_TRUE(batch.Finish());
    }
    // Had the Save inside the batch written at once, the backup would now hold the halfway state
    // with the yard but the old coins.
    EXPECT_EQ(ReadBytes(BackupFile()), first);
    EXPECT_EQ(SaveDataBase::ParseFileText(ReadBytes(MainFile())), (Map{{"haveTrainID", "yard"}, {"mCoin", "2"}}));

    // A batch left without Finish (an exception part-way) writes nothing.
    const std::string second = ReadBytes(MainFile());
    {
        // The Save inside is only remembered, and leaving the scope without Finish drops it.
        SaveData::Batch abandoned;
        SaveData::SetString("mCoin", "3");
        SaveData::Save();
    }
    EXPECT_EQ(ReadBytes(MainFile()), second);
}

/// Runs `body` in a child that has five seconds; true when it ended by itself with status 0.
bool EndsInTime(const std::function<bool()>& body) {
    // The body runs in a child process because a call that hangs could not be stopped from within
    // this one.
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(5);
        ::_exit(body() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by the alarm did not exit by itself, and only for one that did is the exit
    // status meaningful. Both conditions are therefore needed.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(SaveDataTest, AFifoInPlaceOfTheSaveIsRefusedAtOnce) {
    const std::string good = SaveDataBase::MakeFileText({{"mCoin", "9"}});
    WriteBytes(BackupFile(), good);
    // Opening a FIFO for reading normally waits until someone opens it for writing, and nobody
    // does here. Code that opened it in the plain way would hang.
    ASSERT_EQ(::mkfifo(MainFile().c_str(), 0644), 0);
    EXPECT_TRUE(EndsInTime([&] {
        const auto read = engine::DurableFile::Read(MainFile());
        std::string error;
        // Replacing must fail and also give a reason; an empty error text counts as a failed
        // check.
        const bool refused = !engine::DurableFile::Replace(MainFile(), "x", {}, error) && !error.empty();
        return read.mState == engine::DurableFile::eRead::FAILED && refused;
    })) << "a FIFO is neither waited on nor replaced";
    EXPECT_TRUE(EndsInTime([&] {
        SaveData::UseFolder(mFolder);
        // A good backup lies next to the FIFO and still must not be loaded, hence the check for no
        // keys. The store made here exists only in the child.
        return SaveData::Keys().empty() && SaveData::LoadReport().mState == SaveDataBase::eLoad::UNREADABLE;
    })) << "it cannot be read, so nothing is loaded";
}

// A save that cannot be read (no permission, an I/O error, something that is not a file under
// its name) is not damage: it may be the newest game. It is left where it is, nothing is loaded
// in its place and nothing is saved over it.
TEST_F(SaveDataTest, AnUnreadableSaveIsLeftWhereItIsAndNothingIsSavedOverIt) {
    const SaveDataBase store(mFolder);
    const std::string good = SaveDataBase::MakeFileText({{"mCoin", "9"}});
    // The first round blocks the save file, the second the newest backup with no save file at all.
    for (const fs::path& unreadable : {MainFile(), store.BackupPath(1)}) {
        SCOPED_TRACE(unreadable.filename().string());
        fs::remove_all(mFolder);
        // Creates the unreadable name as a folder with something in it, so the later check can
        // tell that its contents were left alone.
        fs::create_directories(unreadable / "inside"); // a folder has its name
        // In the second round an older good backup is present. It must not be loaded, because the
        // unreadable one may hold a newer game.
        if (unreadable != MainFile()) {
            WriteBytes(store.BackupPath(2), good);
        }
        mErrors.clear();
        Restart();
        EXPECT_TRUE(SaveData::Keys().empty());
        EXPECT_EQ(SaveData::LoadReport().mState, SaveDataBase::eLoad::UNREADABLE);
        ASSERT_EQ(mErrors.size(), 1u);
        EXPECT_NE(mErrors[0].find("left as it is"), std::string::npos) << mErrors[0];
        SaveData::SetString("mCoin", "1");
        EXPECT_FALSE(SaveData::Save()) << "a new game is never saved over it";
        EXPECT_TRUE(fs::is_directory(unreadable / "inside"));
        EXPECT_TRUE(SetAsideFiles().empty());
        if (unreadable != MainFile()) {
            // The refused save must not leave a main file behind either: at the next start it
            // would take the place of the unreadable backup.
            EXPECT_FALSE(fs::exists(MainFile()));
            EXPECT_EQ(ReadBytes(store.BackupPath(2)), good);
        }
    }
}

// Crash safety ----------------------------------------------------------------------------------

constexpr int cYardKeys = 60;

// The generation is part of each value, so a file mixed from two generations is noticed.
// Generation 3, slot 2 has 23 % 23 = 0 marks after it; generation 4, slot 2 has 30 % 23 = 7.
std::string TrainValue(std::int32_t generation, int slot) {
    // Lengths vary with the generation, so that the text ends anywhere within a cipher block.
    return std::to_string(generation) + ":" + std::to_string(slot) + std::string((generation * 7 + slot) % 23, '#');
}

/// Generation g holds "generation" = g and min(g, 60) train entries that depend on g.
void FillGeneration(std::int32_t generation) {
    SaveData::SetInt("generation", generation);
    // The number of slots stops growing at 60. From then on the same keys are overwritten, so no
    // entry of an older generation stays behind.
    for (int slot = 0; slot < std::min(generation, cYardKeys); ++slot) {
        SaveData::SetString("train" + std::to_string(slot), TrainValue(generation, slot));
    }
}

void ExpectGeneration(std::int32_t generation) {
    // Generation 0 means that no save was finished yet, so the store has to be empty.
    if (generation == 0) {
        EXPECT_TRUE(SaveData::Keys().empty());
        return;
    }
    const auto count = std::min(generation, cYardKeys);
    // The one more is the "generation" key itself.
    EXPECT_EQ(SaveData::Keys().size(), static_cast<std::size_t>(count + 1)) << generation;
    for (int slot = 0; slot < count; ++slot) {
        EXPECT_EQ(SaveData::GetString("train" + std::to_string(slot)), TrainValue(generation, slot)) << generation;
    }
}

/// The child's life: continue the saved game and save a new generation after another, telling
/// the parent +g before writing generation g and -g once Save returned.
[[noreturn]] void SaveForever(const fs::path& folder, int pipe) {
    engine::Log::SetSink([](engine::Log::eLevel, std::string_view) {});
    SaveData::UseFolder(folder);
    // Goes on from whatever the last killed child left on disk; 0 stands for a fresh folder.
    std::int32_t generation = SaveData::GetInt("generation", 0);
    while (true) {
        ++generation;
        FillGeneration(generation);
        // Sent before the save, so the parent knows the highest generation that can be on disk. A
        // number this small goes into a pipe in one piece, so a kill cannot leave half of it.
        if (::write(pipe, &generation, sizeof generation) != sizeof generation) {
            ::_exit(4);
        }
        // The exit codes tell a failed save, 3, from a failed pipe write, 4. The parent prints the
        // code when a child ends by itself.
        if (!SaveData::Save()) {
            ::_exit(3);
        }
        // The negative number goes out only after Save returned true, so from then on this
        // generation must survive a kill.
        const std::int32_t done = -generation;
        if (::write(pipe, &done, sizeof done) != sizeof done) {
            ::_exit(4);
        }
    }
}

TEST_F(SaveDataTest, AGameKilledWhileSavingAlwaysLoadsAWrittenGeneration) {
    // SIGKILL at many moments: the delays are spread from tens of microseconds (inside the first
    // save) to tens of milliseconds (a few saves in), so kills land in every step of a save.
    constexpr int cKills = 60;
    std::mt19937 random(20260105);
    // The logarithm of the delay is spread evenly between 10 and 20000 microseconds, so about half
    // of the delays are below 450. An even spread of the delay itself would rarely hit the first
    // save.
    std::uniform_real_distribution<double> logDelay(std::log(10.0), std::log(20000.0));
    // Both bounds are kept over all the kills, because each child continues in the same folder.
    std::int32_t newestDone = 0;
    std::int32_t newestStarted = 0;
    int killsInsideASave = 0;
    for (int kill = 0; kill < cKills; ++kill) {
        int pipe[2];
        ASSERT_EQ(::pipe(pipe), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipe[0]);
            // Does not return, so the child never runs the parent's part of the test.
            SaveForever(mFolder, pipe[1]);
        }
        ::close(pipe[1]);
        // Wait until the child begins its first save, then let it run for the delay.
        std::int32_t message = 0;
        // Waiting for the first message leaves the child's start-up time out of the delay.
        const bool began = ::read(pipe[0], &message, sizeof message) == sizeof message;
        const auto delay = std::chrono::microseconds(static_cast<long>(std::exp(logDelay(random))));
        if (began) {
            newestStarted = std::max(newestStarted, message);
            ::usleep(static_cast<useconds_t>(delay.count()));
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // Only the signal may end the child. An exit of its own means that a save or a pipe write
        // failed.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself with code " << WEXITSTATUS(status);
        bool lastStartedIsDone = false;
        // Reads what the child sent before it died. The loop ends because the parent closed its
        // own writing end and the child's went with it; an open one would make the read wait
        // forever.
        while (::read(pipe[0], &message, sizeof message) == sizeof message) {
            if (message > 0) {
                newestStarted = std::max(newestStarted, message);
                lastStartedIsDone = false;
            } else {
                newestDone = std::max(newestDone, -message);
                lastStartedIsDone = true;
            }
        }
        ::close(pipe[0]);
        // If the last message was a start, the kill came before the message that the save was
        // done.
        killsInsideASave += lastStartedIsDone ? 0 : 1;

        Restart();
        const std::int32_t loaded = SaveData::GetInt("generation", 0);
        // The loaded generation may be newer than the last one reported done: a kill between the
        // finished write and its message leaves 8 on disk with only 7 reported. It must not be
        // older.
        ASSERT_GE(loaded, newestDone) << "kill " << kill << " after " << delay.count() << " us lost a finished save";
        ASSERT_LE(loaded, newestStarted) << "kill " << kill;
        ExpectGeneration(loaded);
        // A kill may cost the save in progress but must not leave a file that loading calls
        // damaged, so no error line is allowed.
        ASSERT_TRUE(mErrors.empty()) << mErrors.front();
    }
    EXPECT_GT(newestDone, 0);
    // Only recorded for the test report and not checked, since the numbers depend on the speed of
    // the machine.
    RecordProperty("generations", newestDone);
    RecordProperty("kills_inside_a_save", killsInsideASave);
}

TEST_F(SaveDataTest, AFailedSaveSaysSoAndKeepsTheLastGoodFile) {
    SaveData::SetString("mCoin", "100");
    ASSERT_TRUE(SaveData::Save());
    const std::string good = ReadBytes(MainFile());

    // A disk that fills up part-way through the write: the child may write files no larger
    // than the good one, then tries a larger save.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The file size limit and the ignored signal apply to a whole process, so they are set in a
    // child and end with it.
    if (child == 0) {
        bool logged = false;
        engine::Log::SetSink([&logged](engine::Log::eLevel level, std::string_view) {
            logged = logged || level == engine::Log::eLevel::ERROR;
        });
        std::signal(SIGXFSZ, SIG_IGN); // the write then fails with EFBIG instead of killing us
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        // Leaves room for 64 bytes more than the good file, while the name of 20000 letters set
        // below makes the new text far larger. The write therefore fails partway and not at its
        // start.
        limit.rlim_cur = good.size() + 64;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        SaveData::SetString("mCoin", "200");
        SaveData::SetString("mUserName", std::string(20000, 'n'));
        const bool saved = SaveData::Save();
        ::_exit(saved ? 1 : logged ? 0 : 2);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the save claimed success; 2: no error line";
    EXPECT_EQ(ReadBytes(MainFile()), good);
    EXPECT_TRUE(FilesNamedWith(".tmp").empty()) << "the partial file is removed";
    Restart();
    EXPECT_EQ(SaveData::GetString("mCoin"), "100");

    // A folder that is gone.
    SaveData::UseFolder(mFolder / "removed");
    SaveData::SetString("mCoin", "300");
    // Cleared after the folder change, so the single line counted below comes from the failed
    // save.
    mErrors.clear();
    EXPECT_FALSE(SaveData::Save());
    EXPECT_EQ(mErrors.size(), 1u);
}

} // namespace
