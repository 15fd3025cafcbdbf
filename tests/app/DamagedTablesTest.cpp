// Damaged balance tables in the installation: the game does not start, says in one line which
// table, row and column is wrong, and leaves the player's save and its backup exactly as they
// were, whatever the damage.

#include "app/ShippedTables.h"
#include "economy/SaveCheck.h"
#include "economy/UserData.h"
#include "foundation/SaveData.h"
#include "support/GameFixture.h"
#include "yard/Train.h"
#include "yard/TrainManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using IntList = std::vector<std::int32_t>;

// Reads in binary mode, so line ends and stray bytes come back unchanged and two results can be
// compared byte for byte. A file that cannot be opened gives an empty string, the same as an empty
// file.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

/// The text with the cell at `line` (1 is the header) and `column` (1 is the first) replaced.
std::string WithCell(const std::string& text, int line, int column, const std::string& value) {
    std::size_t start = 0;
    for (int i = 1; i < line; ++i) {
        start = text.find('\n', start) + 1;
    }
    // Commas are counted as they stand, without regard to quotes or line ends, so the row needs at
    // least `column` cells and no comma inside an earlier cell.
    for (int i = 1; i < column; ++i) {
        start = text.find(',', start) + 1;
    }
    // A cell ends at a comma or, when it is the last of its row, at the newline. One of the two
    // must follow: with npos the second substr below would throw.
    const std::size_t end = text.find_first_of(",\n", start);
    return text.substr(0, start) + value + text.substr(end);
}

/// The text without its line `line`, or with `content` in its place.
std::string WithLine(const std::string& text, int line, const std::string* content) {
    std::size_t start = 0;
    for (int i = 1; i < line; ++i) {
        start = text.find('\n', start) + 1;
    }
    // One past the newline, so the line goes together with its line end. A removed line moves the
    // later ones up by one; a replaced one gets a newline of its own and the numbering stays.
    const std::size_t end = text.find('\n', start) + 1;
    return text.substr(0, start) + (content != nullptr ? *content + "\n" : "") + text.substr(end);
}

/// The text of its first `lines` lines.
std::string FirstLines(const std::string& text, int lines) {
    // `end` stands just past the last newline counted, so the result keeps its closing newline,
    // and zero lines give an empty text. The text must hold at least `lines` newlines, or the
    // search wraps round to its start.
    std::size_t end = 0;
    for (int i = 0; i < lines; ++i) {
        end = text.find('\n', end) + 1;
    }
    return text.substr(0, end);
}

// Reads the table from the shipped folder on each call, so every damage starts from the good text
// and never from what an earlier case installed.
std::string Shipped(const std::string& table) {
    return ReadBytes(fs::path(RAILYARD_DATA_DIR) / "csv" / (table + ".csv"));
}

/// A copy of the shipped data folder at `root` with `table`'s text replaced.
void Install(const fs::path& root, const std::string& table, const std::string& text) {
    // The old copy has to go first: fs::copy without an overwrite option fails on files that
    // exist, and an earlier case's damaged table must not stay beside the new one.
    fs::remove_all(root);
    fs::copy(RAILYARD_DATA_DIR, root, fs::copy_options::recursive);
    // The stream is a temporary, closed at the end of this statement, so the whole text is on disk
    // before anyone reads the table. Binary mode keeps "\r\n" and half lines exactly as given.
    std::ofstream(root / "csv" / (table + ".csv"), std::ios::binary | std::ios::trunc) << text;
}

// One way to spoil one table. The damage is a function and not a finished text, so the shipped
// file is read when the case runs, not while the static array is being built. The refusal is
// compared as a prefix; its wording after that point is left open.
struct DamageCase {
    const char* mTable;
    const char* mWhat;
    std::function<std::string(const std::string&)> mDamage; ///< the shipped text to the damaged one
    const char* mRefusal;                                   ///< how the refusal line starts
};

// Takes the text it ignores so that it fits mDamage. Not even the header is left, which is why
// these refusals point at row 1, column 1.
std::string Empty(const std::string&) { return ""; }
/// Cut at half its lines, as a copy that stopped at a line end.
std::string CutShort(const std::string& text) {
    // The refusal names the first row that is gone. train_data has 33 lines, a header and 32
    // trains: 33 / 2 keeps 16, the header and trains 1 to 15, so row 17 is reported as lacking
    // train 16.
    return FirstLines(text, static_cast<int>(std::count(text.begin(), text.end(), '\n') / 2));
}
/// Cut at half its bytes, in the middle of a line.
std::string CutMidLine(const std::string& text) { return text.substr(0, text.size() / 2); }
// Builds a damage that replaces one cell. Line and column count from 1 as in the refusals, so
// Cell(6, 2, ...) is answered by "row 6, column 2". The closure copies the pointer, not the
// characters, so `value` should be a string literal.
auto Cell(int line, int column, const char* value) {
    return [=](const std::string& text) { return WithCell(text, line, column, value); };
}

// Each table is emptied, cut at a line end and cut inside a line before single cells are spoiled.
// Rows and ranks are offset differently: user_data_info starts at rank 1, so rank 15 is on row 16,
// while user_rankup_reward starts at rank 2 and has rank 15 on row 15.
const DamageCase cCases[] = {
    {"user_data_info", "empty", Empty, "table user_data_info: row 1, column 1 (Rank): "},
    {"user_data_info", "cut short", CutShort, "table user_data_info: row 16, column 1 (Rank): no row for rank 15 "},
    {"user_data_info", "cut mid-line", CutMidLine, "table user_data_info: row 17, column 4 (HaveTrainCount): "},
    {"user_data_info", "junk experience", Cell(6, 2, "ten"), "table user_data_info: row 6, column 2 (Exp): "},
    {"user_data_info", "NaN slots", Cell(4, 4, "nan"), "table user_data_info: row 4, column 4 (HaveTrainCount): "},
    {"user_data_info", "no slots", Cell(9, 4, "0"), "table user_data_info: row 9, column 4 (HaveTrainCount): "},
    {"user_rankup_reward", "empty", Empty, "table user_rankup_reward: row 1, column 1 (Rank): "},
    {"user_rankup_reward", "cut short", CutShort,
     "table user_rankup_reward: row 15, column 1 (Rank): no row for rank 15 "},
    {"user_rankup_reward", "cut mid-line", CutMidLine, "table user_rankup_reward: row 17, column 3 (RunTrain): "},
    {"user_rankup_reward", "junk coins", Cell(3, 2, "lots"), "table user_rankup_reward: row 3, column 2 (Coin): "},
    {"user_rankup_reward", "NaN coins", Cell(5, 2, "NaN"), "table user_rankup_reward: row 5, column 2 (Coin): "},
    {"user_rankup_reward", "negative coins", Cell(7, 2, "-5"), "table user_rankup_reward: row 7, column 2 (Coin): "},
    {"train_box", "empty", Empty, "table train_box: row 1, column 1 (HighestLevel): "},
    {"train_box", "cut short", CutShort, "table train_box: row 15, column 1 (HighestLevel): no row for level 14 "},
    {"train_box", "cut mid-line", CutMidLine, "table train_box: row 15, column 2 (NormalBoxLevel): "},
    {"train_box", "junk level", Cell(5, 2, "one"), "table train_box: row 5, column 2 (NormalBoxLevel): "},
    {"train_box", "NaN level", Cell(8, 3, "nan"), "table train_box: row 8, column 3 (BonusBoxLevel): "},
    {"train_box", "level 0", Cell(12, 2, "0"), "table train_box: row 12, column 2 (NormalBoxLevel): "},
    {"train_data", "empty", Empty, "table train_data: row 1, column 1 (ID): "},
    {"train_data", "cut short", CutShort, "table train_data: row 17, column 1 (ID): no row for train 16 "},
    {"train_data", "cut mid-line", CutMidLine, "table train_data: row 18, column "},
    {"train_data", "junk profit", Cell(4, 6, "12x"), "table train_data: row 4, column 6 (Profit): "},
    {"train_data", "NaN speed", Cell(7, 5, "nan"), "table train_data: row 7, column 5 (Speed): "},
    {"train_data", "zero speed", Cell(10, 5, "0"), "table train_data: row 10, column 5 (Speed): "},
    {"train_data", "negative speed", Cell(31, 5, "-0.1"), "table train_data: row 31, column 5 (Speed): "},
    {"item_data", "empty", Empty, "table item_data: row 1, column 1 (Type): "},
    {"item_data", "cut short", CutShort, "table item_data: row 11, column 2 (ID): no row for item 10 "},
    {"item_data", "cut mid-line", CutMidLine, "table item_data: row 11, column 5 (Effect): "},
    {"item_data", "junk price", Cell(3, 6, "1.5e3"), "table item_data: row 3, column 6 (Price): "},
    {"item_data", "NaN effect", Cell(14, 5, "nan"), "table item_data: row 14, column 5 (Effect): "},
    {"item_data", "zero effect", Cell(2, 5, "0"), "table item_data: row 2, column 5 (Effect): "},
};

// Keeps two folders apart: the data folder with the player's save, which must not change, and a
// sibling ending in "-install" that holds the spoiled tables. Since the sibling lies outside the
// data folder, DataFiles() never sees it.
class DamagedTablesTest : public GameFixture {
protected:
    void SetUp() override {} // each case boots for itself

    fs::path MainFile() { return DataFolder() / SaveDataBase::FileName(); }
    // The suffix follows the whole file name, extension included.
    fs::path BackupFile() { return MainFile().string() + ".bak"; }

    /// Every file of the data folder with its bytes.
    std::map<std::string, std::string> DataFiles() {
        // Keyed by path relative to the data folder and sorted by the map, so comparing two
        // snapshots does not depend on the order of the directory walk and shows added, missing
        // and altered files alike.
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(DataFolder())) {
            if (entry.is_regular_file()) {
                files[fs::relative(entry.path(), DataFolder()).string()] = ReadBytes(entry.path());
            }
        }
        return files;
    }

    /// Resource roots whose tables are the shipped ones but for `table`, whose text is `text`.
    std::vector<fs::path> DamagedInstallation(const std::string& table, const std::string& text) {
        const fs::path root = DataFolder().string() + "-install";
        Install(root, table, text);
        // The asset folder is listed as well because Install copies just the data folder.
        return {root, RAILYARD_ASSET_DIR};
    }

    void TearDown() override {
        GameFixture::TearDown();
        // The error_code overload keeps a failed removal from throwing out of the teardown; a
        // folder that was never made is no error either.
        std::error_code ignored;
        fs::remove_all(DataFolder().string() + "-install", ignored);
    }
};

/// A game worth keeping: rank 12, coins and trains on slots 0 and 3, saved twice, so that the
/// backup is a whole save too.
TEST_F(DamagedTablesTest, ADamagedTableStopsTheGameAndTouchesNoSave) {
    BootWithSave([] {
        SaveData::SetString("mUserName", "Keeper");
        SaveData::SetInt("mRank", 12);
        SaveData::SetString("mExp", "500000");
        SaveData::SetString("mCoin", "5000");
        SaveData::SetInt("mHighestTrain", 7);
        // The three lists run in parallel: the second entries together say that train 7 is in
        // state 1 (STOP) on slot 3, which is the train looked up through At(3) below.
        SaveData::SetList("haveTrainID", IntList{5, 7});
        SaveData::SetList("haveTrainState", IntList{1, 1});
        SaveData::SetList("haveTrainPosition", IntList{0, 3});
    });
    Frames(1);
    Restart();
    Frames(1);
    Play("quit");
    // The one snapshot all cases are measured against, taken after the game has quit.
    const auto saved = DataFiles();
    // Without these two checks the comparisons below could pass on a folder that holds no save or
    // no backup to protect.
    ASSERT_TRUE(saved.contains(MainFile().filename().string()));
    ASSERT_TRUE(saved.contains(BackupFile().filename().string()));

    for (const DamageCase& damage : cCases) {
        SCOPED_TRACE(std::string(damage.mTable) + ": " + damage.mWhat);
        // The roots have to be set before Boot(), which is where the tables are judged.
        mResourceRoots = DamagedInstallation(damage.mTable, damage.mDamage(Shipped(damage.mTable)));
        Boot();
        // Has to be an ASSERT, since the next lines dereference the optional.
        ASSERT_TRUE(mTableRefusal.has_value()) << "the game started";
        EXPECT_TRUE(mTableRefusal->starts_with(damage.mRefusal)) << *mTableRefusal;
        EXPECT_EQ(mTableRefusal->find('\n'), std::string::npos) << "one line";
        EXPECT_EQ(mEngine, nullptr) << "no scene ran";
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print both maps, with the bytes of
        // every file, when they differ.
        EXPECT_TRUE(DataFiles() == saved) << "the data folder changed";

        // With the tables mended, the same game comes back.
        mResourceRoots.clear();
        Boot();
        // The message is evaluated only when the assertion fails, and then the optional does hold
        // a refusal, so the dereference is sound.
        ASSERT_FALSE(mTableRefusal.has_value()) << *mTableRefusal;
        Frames(1);
        EXPECT_EQ(UserData::Instance()->UserName(), "Keeper");
        EXPECT_EQ(UserData::Instance()->Rank(), 12);
        EXPECT_EQ(UserData::Instance()->Coin(), 5000u);
        ASSERT_NE(At(3), nullptr);
        EXPECT_EQ(At(3)->ID(), 7);
        // This also leaves mEngine null for the next pass, which takes a null engine as the sign
        // that no scene ran.
        mEngine.reset(); // closed without a save: the folder stays as it was
        mRunner.reset();
        // Stops the test at once: every later case compares with the same snapshot and would fail
        // for this one's change.
        ASSERT_TRUE(DataFiles() == saved);
    }
}

// Each rule the game relies on, and what the refusal says. Reads the tables only: no game runs.
TEST(ShippedTablesTest, EachRuleNamesTheRowAndTheColumn) {
    // The shipped header with Speed and Profit exchanged, so the first column that does not match
    // is column 5. This string and the two below are captured by reference in the edits and must
    // outlive `cases`.
    const std::string trainHeader = "ID,TrainName,FileName,Level,Profit,Speed,Price,Profile,TrainNameEng,ProfileEng";
    // A row of the right width with an unknown type. Appended after item 20 on row 21, it becomes
    // row 22, and the refusal is about its type although its identifier is beyond 20 too.
    const std::string extraItem = "3,21,ticket01,x,0.5,1,1,x";
    // Passed by address, so WithLine puts a blank line in place of row 11; nullptr would take the
    // row out and move the others up.
    const std::string blank;
    // Stricter than cCases: here the whole refusal is compared, so a change to its wording in
    // ShippedTables has to be made here as well.
    const struct {
        const char* mTable;
        std::function<std::string(const std::string&)> mEdit;
        const char* mRefusal; ///< the whole line; empty when the table is good
    } cases[] = {
        {"train_data", [](const std::string& text) { return text; }, ""},
        {"train_data",
         [](const std::string& text) {
             // Turns each "\n" into "\r\n": a table with Windows line ends must still pass.
             std::string crlf;
             for (const char c : text) {
                 crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
             }
             return crlf;
         },
         ""},
        {"user_data_info",
         [](std::string text) {
             // The step of 7 is the six characters of ",later" plus the newline they pushed along.
             // A smaller one would find the same newline again and never finish. The header line
             // gets the extra cell too, so header and rows stay equally wide.
             for (std::size_t at = 0; (at = text.find('\n', at)) != std::string::npos; at += 7) {
                 text.insert(at, ",later"); // a column the game does not read
             }
             return text;
         },
         ""},
        {"train_data", [&](const std::string& text) { return WithLine(text, 1, &trainHeader); },
         "table train_data: row 1, column 5 (Speed): the header reads \"Profit\""},
        {"train_data", [](const std::string& text) { return WithLine(text, 33, nullptr); },
         "table train_data: row 33, column 1 (ID): no row for train 53 (the game needs trains 50 to 53)"},
        {"train_data", Cell(6, 1, "4"),
         "table train_data: row 6, column 1 (ID): train 4 is here twice (row 5 has it too)"},
        {"train_data", Cell(6, 4, "6"),
         "table train_data: row 6, column 4 (Level): train 5 has level 6: a normal train's level is its identifier"},
        {"train_data", Cell(30, 4, "29"),
         "table train_data: row 30, column 4 (Level): 29 is not a train level (1 to 28)"},
        {"train_data", Cell(3, 5, "inf"), "table train_data: row 3, column 5 (Speed): \"inf\" is not a finite number"},
        {"train_data", [&](const std::string& text) { return WithLine(text, 11, &blank) + ""; },
         "table train_data: row 11, column 2 (TrainName): missing (the row has 1 cell)"},
        {"user_data_info", [](const std::string& text) { return FirstLines(text, 13); },
         "table user_data_info: row 14, column 1 (Rank): no row for rank 13 (the game needs ranks 1 to 30)"},
        {"user_data_info", Cell(8, 1, "40"),
         "table user_data_info: row 8, column 1 (Rank): rank 40 is not among 1 to 30: the ranks run 1, 2, 3 ... "
         "without a gap"},
        {"user_data_info", Cell(11, 2, "20000"),
         "table user_data_info: row 11, column 2 (Exp): 20000 is below rank 9's 21000: a rank is reached after the one "
         "below it"},
        {"user_data_info", Cell(11, 4, "9"),
         "table user_data_info: row 11, column 4 (HaveTrainCount): 9 slots, fewer than rank 9's 10: the yard never "
         "shrinks"},
        {"user_data_info", Cell(11, 3, "16"),
         "table user_data_info: row 11, column 3 (RunTrainCount): 16 is not a number of trains allowed to run (1 to "
         "15)"},
        {"user_rankup_reward", [](const std::string& text) { return WithLine(text, 29, nullptr); },
         "table user_rankup_reward: row 29, column 1 (Rank): no row for rank 29 (the game needs ranks 2 to 29)"},
        {"train_box", Cell(20, 3, "29"),
         "table train_box: row 20, column 3 (BonusBoxLevel): 29 is not a train level (1 "
         "to 28)"},
        {"item_data", Cell(4, 1, "2"),
         "table item_data: row 4, column 1 (Type): item 3 is of type 2: items 1 to 10 are tickets (1), 11 to 20 rails "
         "(2)"},
        {"item_data", Cell(2, 5, "1"),
         "table item_data: row 2, column 5 (Effect): 1 is not a ticket's price factor (above 0 and below 1)"},
        {"item_data", Cell(12, 5, "-0.5"),
         "table item_data: row 12, column 5 (Effect): -0.5 is not what a rail adds to the income (above 0)"},
        {"item_data", [](const std::string& text) { return WithLine(text, 21, nullptr); },
         "table item_data: row 21, column 2 (ID): no row for item 20 (the game needs items 1 to 20)"},
        {"item_data", [&](const std::string& text) { return text + extraItem + "\n"; },
         "table item_data: row 22, column 1 (Type): 3 is not an item kind (1 to 2)"},
    };
    // The process number keeps test runs that go on at the same time out of each other's folder.
    const fs::path root = fs::temp_directory_path() / ("railyard-tables-" + std::to_string(::getpid()));
    for (const auto& rule : cases) {
        SCOPED_TRACE(std::string(rule.mTable) + ": " + rule.mRefusal);
        Install(root, rule.mTable, rule.mEdit(Shipped(rule.mTable)));
        const std::optional<std::string> refusal = ShippedTables::Check({root});
        // No refusal becomes an empty string, which is how the table above marks a good one.
        EXPECT_EQ(refusal.value_or(""), rule.mRefusal);
    }
    // A table that is not there at all: a packaging error, said as plainly.
    fs::remove(root / "csv" / "item_data.csv");
    // The other tables are still the shipped ones from the last Install, so the absent file is the
    // one thing left to report.
    EXPECT_EQ(ShippedTables::Check({root}).value_or(""),
              "table item_data: missing (no csv/item_data.csv in the resources)");
    // Reached after failed cases too, because the loop uses EXPECT and not ASSERT.
    fs::remove_all(root);
}

// The save check reads the rank table too. A damaged one never makes a good save look damaged:
// the ranks the game can reach stand in for it.
TEST(ShippedTablesTest, ASaveIsNeverJudgedAgainstADamagedRankTable) {
    const fs::path root = fs::temp_directory_path() / ("railyard-ranks-" + std::to_string(::getpid()));
    const SaveDataBase::Map save = {{"mRank", "20"}, {"mCoin", "5000"}};
    // Three damages: no text at all; 13 lines, which is the header and ranks 1 to 12, so the
    // save's rank 20 is not in it; and rank 2's own number replaced by a letter.
    for (const std::string& text : {std::string(), FirstLines(Shipped(UserData::cRankTable), 13),
                                    WithCell(Shipped(UserData::cRankTable), 3, 1, "x")}) {
        SCOPED_TRACE(text.substr(0, 40));
        Install(root, UserData::cRankTable, text);
        // Declared before the engine that is built on it, so it is destroyed after it. Both end
        // with each pass, before the next Install removes the folder the engine was given.
        engine::HeadlessPlatform platform;
        engine::Engine::Options options;
        options.mResourceRoots = {root};
        // SaveCheck::Check is handed nothing but the save, so the damaged table reaches it through
        // this engine's resource roots.
        engine::Engine engine(platform, std::move(options));
        EXPECT_EQ(SaveCheck::Check(save), std::nullopt);
        EXPECT_NE(SaveCheck::Check({{"mRank", "30"}}), std::nullopt) << "ranks stop at 29";
    }
    fs::remove_all(root);
}

} // namespace
