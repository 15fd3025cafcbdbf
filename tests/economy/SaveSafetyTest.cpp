// Saves that must never lose a game: a pause or quit during start-up, the backup of a save, a
// save that fails, and saved values that cannot be true.

#include "boosts/SpeedUpManager.h"
#include "economy/BuffProfit.h"
#include "economy/GameManager.h"
#include "economy/SaveNotice.h"
#include "economy/UserData.h"
#include "engine/Label.h"
#include "engine/PreferenceStore.h"
#include "foundation/DateTimeBinary.h"
#include "foundation/SaveData.h"
#include "hud/SoundManager.h"
#include "support/FileSizeLimit.h"
#include "support/GameFixture.h"
#include "yard/Arrows.h"
#include "yard/Train.h"
#include "yard/TrainManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using IntList = std::vector<std::int32_t>;

std::string ReadBytes(const fs::path& file) {
    // A file that does not exist reads as an empty string, not as an error. Binary mode keeps the
    // bytes unchanged, so two reads can be compared.
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

/// A game worth keeping: a train standing on slot 3, upgrades, a buff and coins.
void WriteGame() {
    SaveData::SetString("mUserName", "Keeper");
    SaveData::SetString("mCoin", "5000");
    SaveData::SetInt("mHighestTrain", 7);
    // The three lists run in parallel: entry i of each describes the same train. Here train 7 is
    // in state 1, standing, on slot 3.
    SaveData::SetList("haveTrainID", IntList{7});
    SaveData::SetList("haveTrainState", IntList{1});
    SaveData::SetList("haveTrainPosition", IntList{3});
    // 13 loads as eRailState::THREE, whereas the ticket level below is saved as its plain number,
    // 4 for FOUR.
    SaveData::SetInt("mRailState", 13);
    SaveData::SetInt("mDisCount", 4);
    SaveData::SetList("buffKind", IntList{0});
    SaveData::SetList("buffTime", IntList{1000});
}

class SaveSafetyTest : public GameFixture {
protected:
    fs::path MainFile() { return DataFolder() / SaveDataBase::FileName(); }
    fs::path BackupFile() { return MainFile().string() + ".bak"; }

    /// Writes a save file with `write` and nothing else, before any engine runs.
    void WriteSave(const std::function<void()>& write) {
        // The runner and the engine are ended first: a game still running could save over the file
        // written here.
        mRunner.reset();
        mEngine.reset();
        SaveData::UseFolder(DataFolder());
        write();
        // Save turns the file that was there into the backup, so calling WriteSave twice gives a
        // main file and a backup. The assertion ends this helper, not the test that called it.
        ASSERT_TRUE(SaveData::Save());
    }
    /// The save as a map, for files written by hand.
    static std::string FileOf(const SaveDataBase::Map& data) { return SaveDataBase::MakeFileText(data); }

    void ExpectTheGameIsBack() {
        // Expects the values WriteGame saves, so the two must be changed together. An ASSERT that
        // fails leaves this helper, and the calling test goes on.
        Frames(1);
        ASSERT_NE(At(3), nullptr) << "the yard was wiped";
        EXPECT_EQ(At(3)->ID(), 7);
        EXPECT_EQ(Yard().HighestTrain(), 7);
        EXPECT_EQ(GameManager::Instance()->RailState(), eRailState::THREE);
        EXPECT_EQ(GameManager::Instance()->DisCount(), eDisCount::FOUR);
        ASSERT_EQ(GameManager::Instance()->Buffs().size(), 1u);
        EXPECT_EQ(UserData::Instance()->Coin(), 5000u);
        EXPECT_EQ(UserData::Instance()->UserName(), "Keeper");
    }
    std::size_t ErrorsWith(const std::string& part) const {
        std::size_t count = 0;
        for (const std::string& line : LogLines()) {
            count += line.starts_with("[error] ") && line.find(part) != std::string::npos ? 1 : 0;
        }
        return count;
    }
    std::size_t Errors() const { return ErrorsWith(""); }
    /// A level-2 train sent onto the track from slot 1, so that time away earns offline income.
    void SendATrain() {
        // The train is made standing on slot 1, then dragged to the start. The check on RUN
        // matters: if the drag failed, the tests that expect no income would pass for the wrong
        // reason.
        Yard().CreateTrain(2, 1, eTrainState::STOP);
        Play("drag-slot 1 start\nframes 10");
        ASSERT_EQ(At(1)->State(), eTrainState::RUN);
    }
    std::size_t InfosWith(const std::string& part) const {
        std::size_t count = 0;
        for (const std::string& line : LogLines()) {
            count += line.starts_with("[info] ") && line.find(part) != std::string::npos ? 1 : 0;
        }
        return count;
    }
};

TEST_F(SaveSafetyTest, APauseOrQuitBeforeTheGameHasLoadedKeepsTheSavedGame) {
    // The scene to boot and the script to play in it. The SampleScene scripts ask for no frames
    // first, so the pause or quit comes before the saved game is loaded.
    const struct {
        const char* mScene;
        const char* mScript;
    } cases[] = {
        {"SampleScene", "quit"},
        {"SampleScene", "background"},
        {"SampleScene", "background\nforeground\nquit"},
        // The game scene is loaded at the end of the fade after the press; minimised at once, the
        // game scene's managers exist but have not loaded.
        {"Title", "frames 17\npress StartButton\nframes 39\nbackground"},
    };
    for (const auto& run : cases) {
        SCOPED_TRACE(std::string(run.mScene) + ": " + run.mScript);
        fs::remove_all(DataFolder());
        fs::create_directories(DataFolder());
        WriteSave(WriteGame);
        const std::string saved = ReadBytes(MainFile());
        Boot(run.mScene);
        Play(run.mScript);
        EXPECT_EQ(ReadBytes(MainFile()), saved) << "the file keeps what it had";
        EXPECT_FALSE(fs::exists(BackupFile())) << "nor is the backup turned over";
        EXPECT_FALSE(Engine().Preferences().HasKey(GameManager::cLogoutKey)) << "no save to date";
        // A second, normal start shows that the kept file also loads, not just that it is
        // unchanged.
        Boot();
        ExpectTheGameIsBack();
    }
}

TEST_F(SaveSafetyTest, TheBackupIsThePreviousCompleteSave) {
    Frames(1);
    Yard().CreateTrain(4, 2, eTrainState::STOP);
    Restart();
    Frames(1);
    // The restart has saved the yard with the train on slot 2; this file is the state the backup
    // must hold after the next save.
    const std::string first = ReadBytes(MainFile());
    Yard().CreateTrain(6, 4, eTrainState::STOP);
    UserData::Instance()->SetCoin(777);
    Play("background");
    // A save that replaced the file twice on its way would push a half-finished state into the
    // backup; equality with `first` shows the backup was turned over once.
    EXPECT_EQ(ReadBytes(BackupFile()), first) << "not the first half of the same save";
    const auto main = SaveDataBase::ParseFileText(ReadBytes(MainFile()));
    ASSERT_TRUE(main);
    EXPECT_EQ(main->at("mCoin"), "777");
    // Slot 0 was taken in the new game already; 2 and 4 are the slots of the two trains made here.
    EXPECT_EQ(main->at("haveTrainPosition"), R"({"target":[0,2,4]})");
}

TEST_F(SaveSafetyTest, AFailedSaveIsReportedAndTheTimeOfTheLastGoodSaveStays) {
    Frames(1);
    Play("background\nforeground");
    // The date, the file and the save time of one good save are noted, so that the failing one can
    // be shown to change none of them.
    const std::string dated = Engine().Preferences().GetString(GameManager::cLogoutKey);
    ASSERT_FALSE(dated.empty());
    const std::string good = ReadBytes(MainFile());
    const auto savedAt = GameManager::Instance()->LastSaveTime();
    ASSERT_TRUE(savedAt.has_value());

    {
        // The disk is full: no file can grow past 64 bytes.
        FileSizeLimit full(64);
        // The clock moves ten minutes, so a save time that was wrongly renewed would differ from
        // the noted one.
        Play("clock +600\nbackground");
        EXPECT_EQ(ReadBytes(MainFile()), good);
        EXPECT_EQ(GameManager::Instance()->LastSaveTime(), savedAt) << "the time dates a save that was not written";
        EXPECT_EQ(Engine().Preferences().GetString(GameManager::cLogoutKey), dated);
        EXPECT_GE(ErrorsWith("cannot save the game"), 1u);
        // The player is told, once, on the screen.
        Play("foreground\nbackground");
    }
    // Gathered over the whole scene instead of with FindObject, which returns a single object and
    // could not show a second notice. More than one save has failed by now.
    std::vector<engine::SceneObject*> notices;
    for (engine::SceneObject* object : Engine().Objects()) {
        if (object->Name() == "SaveFailedNotice") {
            notices.push_back(object);
        }
    }
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0]->Transform().Find("Text")->Object().GetComponent<engine::Label>()->mText,
              "The game could not be saved");
    // 300 frames are 5 seconds at 60 frames a second.
    Frames(300);
    EXPECT_EQ(Engine().FindObject("SaveFailedNotice"), nullptr) << "it goes after a few seconds";

    // At quit the system tells the player and the program is to end with a failure.
    EXPECT_TRUE(Engine().ExitFailure().empty());
    // Stays in force until the end of the test, so the save at quit fails too.
    FileSizeLimit full(64);
    Play("quit");
    EXPECT_EQ(mPlatform->Alerts().size(), 1u);
    EXPECT_NE(Engine().ExitFailure().find("could not be saved"), std::string::npos) << Engine().ExitFailure();
}

// The time of a save is written inside the save, together with the game it dates: a
// preferences file that cannot be replaced after a good save never offers the same time twice.
TEST_F(SaveSafetyTest, TheTimeOfASaveLivesInTheSaveSoTheSameTimeAwayIsNeverPaidTwice) {
    Frames(1);
    SendATrain();
    // Comes back after 600 seconds; the frames that follow let the offline window open.
    Restart(600.0);
    Frames(12);
    const std::uint64_t first = GameManager::Instance()->LastOfflineProfit();
    ASSERT_GT(first, 0u);
    Play("press OfflineTake\nframes 1");

    // The preferences cannot be replaced any more: something that is not a file has their name.
    fs::remove(DataFolder() / "prefs.json");
    // A folder that is not empty: a file cannot be renamed over it, and a plain remove fails on it
    // too, so writing the preferences must fail for as long as it stands.
    fs::create_directories(DataFolder() / "prefs.json" / "blocker");
    Play("background\nforeground\nframes 1");
    EXPECT_GE(ErrorsWith("preferences"), 1u) << "said, but the save itself worked";
    EXPECT_EQ(Engine().FindObject("SaveFailedNotice"), nullptr);
    // No time passes before this start. Had the date lived in the preferences, the old one would
    // still be there, and the ten minutes would be paid again.
    Restart(0.0);
    Frames(12);
    EXPECT_EQ(GameManager::Instance()->LastOfflineProfit(), 0u) << "the time away was paid already";
    EXPECT_EQ(Engine().FindObject("Scene_OfflineProfit(Clone)"), nullptr);
}

// A clock set back and forward again earns nothing twice: offline time counts from the latest
// time the game has seen. Honest time away is paid in full.
TEST_F(SaveSafetyTest, AWoundClockEarnsNothingAndHonestTimeAwayIsPaidInFull) {
    Frames(1);
    SendATrain();
    // The days from January to November, 334 in a common year, as seconds: 28857600.
    constexpr double cEleventhMonths = 334.0 * 24 * 3600;
    std::uint64_t paid = 0;
    for (int swap = 0; swap < 10; ++swap) {
        // Each round goes back and then forward by the same amount, so the clock ends where it
        // began. The income is added after both returns, since either direction could pay.
        Play("background\nclock -" + std::to_string(cEleventhMonths) + "\nforeground\nframes 12");
        paid += GameManager::Instance()->LastOfflineProfit();
        Play("background\nclock +" + std::to_string(cEleventhMonths) + "\nforeground\nframes 12");
        paid += GameManager::Instance()->LastOfflineProfit();
        // A window that opened by mistake is closed, so that the next rounds still run and the sum
        // shows how much was paid.
        if (Engine().FindObject("Scene_OfflineProfit(Clone)") != nullptr) {
            Play("press OfflineTake\nframes 1");
        }
    }
    EXPECT_EQ(paid, 0u) << "ten swaps between January and December earn nothing";
    EXPECT_EQ(InfosWith("; no offline income"), 10u) << "one line each time back";

    // An hour really away earns an hour, however the clock went before.
    Play("background\nclock +3600\nforeground\nframes 12");
    // Worked out from the full 3600 seconds and the running train's profit, so the swaps may not
    // have cost the player any of the hour.
    EXPECT_EQ(GameManager::Instance()->LastOfflineProfit(),
              GameManager::OfflineAmount(std::chrono::seconds(3600), At(1)->Profit()));
}

TEST_F(SaveSafetyTest, ALeaveTimeInTheFutureOrPastedIntoThePreferencesPaysNothing) {
    Frames(1);
    SendATrain();
    Play("quit");
    // The preferences are a plain file: a time pasted there (1900) is not the save's time.
    {
        // The quit has written the file, so the store opened here changes it by hand; Flush writes
        // it, and the block ends the store before the game boots and reads it.
        engine::PreferenceStore preferences(DataFolder() / "prefs.json");
        const auto old = engine::WallClock::ParseLocal("1900-01-01T00:00:00");
        // Written in the DateTimeBinary form, so that it is a readable date that is refused, and
        // not mere nonsense.
        preferences.SetString(GameManager::cLogoutKey, std::to_string(DateTimeBinary::EncodeLocal(*old)));
        ASSERT_TRUE(preferences.Flush());
    }
    Boot("SampleScene", 7, "en", "2026-01-05T09:10:00");
    Frames(12);
    const std::uint64_t tenMinutes = GameManager::Instance()->LastOfflineProfit();
    // The time away is slightly under ten minutes and pays as 9 minutes 30 seconds. Had the pasted
    // year 1900 counted, the amount would not match.
    EXPECT_EQ(tenMinutes,
              GameManager::OfflineAmount(std::chrono::minutes(9) + std::chrono::seconds(30), At(1)->Profit()))
        << "from the save's own time, a few frames short of ten minutes";
    Play("press OfflineTake\nframes 1\nquit");

    // Started with the clock a day behind the save: the save lies in the future, nothing is paid.
    Boot("SampleScene", 7, "en", "2026-01-04T09:00:00");
    // The save made at 09:10 on the 5th is about a day ahead of this clock, so the time away is
    // negative.
    Frames(12);
    EXPECT_EQ(GameManager::Instance()->LastOfflineProfit(), 0u);
    EXPECT_EQ(InfosWith("is dated after now (2026-01-04T09:00:00"), 1u) << "one line says why";
}

// A damaged save that was set aside for its backup is said on the screen once, in the player's
// language.
TEST_F(SaveSafetyTest, ADamagedSaveReplacedByItsBackupIsToldOnTheScreenOnce) {
    WriteSave(WriteGame);
    WriteSave(WriteGame); // the first one is the backup now
    WriteBytes(MainFile(), "damaged");
    Boot();
    ExpectTheGameIsBack();
    engine::SceneObject* notice = Engine().FindObject(SaveNotice::cRestoredName);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->Transform().Find("Text")->Object().GetComponent<engine::Label>()->mText,
              "The save was damaged:\nyour game goes on from the last good save");
    // Runs just past the time the notice stays: its seconds at 60 frames each, and two frames to
    // spare.
    Frames(static_cast<int>(SaveNotice::cLoadReportSeconds * 60) + 2);
    EXPECT_EQ(Engine().FindObject(SaveNotice::cRestoredName), nullptr);
    Restart();
    Frames(2);
    EXPECT_EQ(Engine().FindObject(SaveNotice::cRestoredName), nullptr) << "once";

    // In Japanese, and when nothing could be restored: a new game, said so.
    WriteBytes(MainFile(), "damaged");
    WriteBytes(BackupFile(), "damaged too");
    // A further copy is removed too, so nothing is left to restore from. Where there is none, the
    // call does nothing.
    fs::remove(MainFile().string() + ".bak2");
    Boot("SampleScene", 7, "ja");
    Frames(1);
    notice = Engine().FindObject(SaveNotice::cRestoredName);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->Transform().Find("Text")->Object().GetComponent<engine::Label>()->mText,
              "セーブデータが壊れていたため\n新しいゲームを始めます");
}

// A save whose player record cannot load is a damaged file: the backup is loaded instead, and
// when the backup is damaged too, both are kept aside and a new game starts.
TEST_F(SaveSafetyTest, ASaveWhosePlayerRecordCannotLoadIsDamaged) {
    // A record that loads. A damage below replaces one of its entries, or adds one it lacks, such
    // as mExp.
    const SaveDataBase::Map good = {{"mCoin", "5000"}, {"mRank", "3"}, {"mUserName", "Keeper"}};
    const struct {
        const char* mKey;
        const char* mValue;
    } damages[] = {
        {"mRank", "abc"},   {"mRank", "0"},
        {"mRank", "31"}, // the table ends at 30
        {"mRank", "99"},    {"mCoin", "-1"},
        {"mExp", "1.5"},    {"mTotalProfit", "18446744073709551616"},
        {"mMedal", "many"}, {"haveTrainID", R"({"target":[1,"x"]})"},
        {"buffTime", "[]"},
    };
    // The values fail in different ways: not a number, below or above the range, negative, a
    // fraction, 2 to the power of 64 (one more than 64 bits hold), and lists that are not lists of
    // numbers.
    for (const auto& damage : damages) {
        SCOPED_TRACE(std::string(damage.mKey) + " = " + damage.mValue);
        fs::remove_all(DataFolder());
        fs::create_directories(DataFolder());
        SaveDataBase::Map bad = good;
        bad[damage.mKey] = damage.mValue;
        WriteBytes(MainFile(), FileOf(bad));
        WriteBytes(BackupFile(), FileOf(good));
        Boot();
        Frames(1);
        EXPECT_EQ(UserData::Instance()->Coin(), 5000u);
        EXPECT_EQ(UserData::Instance()->Rank(), 3);
        // One error in all and one naming the key, so the damage is reported once and for the
        // right reason.
        EXPECT_EQ(Errors(), 1u);
        EXPECT_EQ(ErrorsWith(damage.mKey), 1u);

        // Both damaged: a new game, both files kept aside.
        WriteBytes(MainFile(), FileOf(bad));
        WriteBytes(BackupFile(), FileOf(bad));
        Boot();
        Frames(1);
        EXPECT_EQ(UserData::Instance()->UserName(), "NewComer");
        EXPECT_EQ(UserData::Instance()->Rank(), 1);
        // One for each damaged file. The line from the first half is not in the count, which
        // starts afresh with the boot.
        EXPECT_EQ(Errors(), 2u);
        // The new game has not saved yet, so neither name is in use.
        EXPECT_FALSE(fs::exists(MainFile()));
        EXPECT_FALSE(fs::exists(BackupFile()));
        std::size_t aside = 0;
        for (const auto& entry : fs::directory_iterator(DataFolder())) {
            aside += entry.path().filename().string().find(".corrupt-") != std::string::npos ? 1 : 0;
        }
        // One bad main file from the first half and the two from the second.
        EXPECT_EQ(aside, 3u);
    }
}

// Values that load but cannot be true are put right, each with one error line.
TEST_F(SaveSafetyTest, SavedValuesThatCannotBeTrueArePutRight) {
    // One row of the table. mWrite overwrites entries of a sound save, mCheck looks at the game
    // loaded from it, and mErrors is the number of error lines, which must all hold mError.
    struct Case {
        const char* mWhat;
        std::function<void()> mWrite; ///< on top of a yard of one level-2 train on slot 0
        std::function<void(TrainManager&)> mCheck;
        const char* mError; ///< part of the one error line expected
        int mErrors = 1;
    };
    const Case cases[] = {
        {"more running trains than the rank lets run",
         [] {
             SaveData::SetList("haveTrainID", IntList{2, 3, 4});
             // State 2 is running. The new player's rank lets two run, so the third in the list
             // comes back standing on its own slot, and the label reads 2/2.
             SaveData::SetList("haveTrainState", IntList{2, 2, 2});
             SaveData::SetList("haveTrainPosition", IntList{0, 1, 2});
         },
         [](TrainManager& yard) {
             EXPECT_EQ(yard.TrainAt(0)->State(), eTrainState::RUN);
             EXPECT_EQ(yard.TrainAt(1)->State(), eTrainState::RUN);
             EXPECT_EQ(yard.TrainAt(2)->State(), eTrainState::STOP);
             EXPECT_EQ(yard.GetArrows().LabelText(), "2/2");
         },
         "comes back standing"},
        {"a slot outside the yard",
         [] {
             SaveData::SetList("haveTrainID", IntList{2, 5});
             SaveData::SetList("haveTrainState", IntList{1, 1});
             // Slot 40 lies outside a yard of six, so train 5 moves to the first free slot, 1. The
             // yard must not grow to reach the saved slot.
             SaveData::SetList("haveTrainPosition", IntList{0, 40});
         },
         [](TrainManager& yard) {
             ASSERT_NE(yard.TrainAt(1), nullptr);
             EXPECT_EQ(yard.TrainAt(1)->ID(), 5);
             EXPECT_EQ(yard.SlotCount(), 6);
         },
         "outside the yard"},
        {"a negative slot",
         [] {
             SaveData::SetList("haveTrainID", IntList{2, 5});
             SaveData::SetList("haveTrainState", IntList{1, 1});
             SaveData::SetList("haveTrainPosition", IntList{0, -1});
         },
         [](TrainManager& yard) {
             ASSERT_NE(yard.TrainAt(1), nullptr);
             EXPECT_EQ(yard.TrainAt(1)->ID(), 5);
         },
         "outside the yard"},
        {"a slot taken twice",
         [] {
             SaveData::SetList("haveTrainID", IntList{2, 5});
             SaveData::SetList("haveTrainState", IntList{1, 1});
             // The first train in the list keeps the slot and the second moves to a free one, so
             // no train is lost.
             SaveData::SetList("haveTrainPosition", IntList{0, 0});
         },
         [](TrainManager& yard) {
             EXPECT_EQ(yard.TrainAt(0)->ID(), 2);
             ASSERT_NE(yard.TrainAt(1), nullptr);
             EXPECT_EQ(yard.TrainAt(1)->ID(), 5);
         },
         "taken twice"},
        {"an unknown train",
         [] {
             SaveData::SetList("haveTrainID", IntList{2, 99});
             SaveData::SetList("haveTrainState", IntList{1, 1});
             SaveData::SetList("haveTrainPosition", IntList{0, 1});
         },
         [](TrainManager& yard) {
             EXPECT_EQ(yard.TrainAt(1), nullptr);
             EXPECT_EQ(yard.TrainAt(0)->ID(), 2);
         },
         "not in the catalogue"},
        {"train lists of different lengths",
         [] {
             // Two ids against one state, and the one position from the basic save: just the entry
             // present in each list is loaded.
             SaveData::SetList("haveTrainID", IntList{2, 3});
             SaveData::SetList("haveTrainState", IntList{1});
         },
         [](TrainManager& yard) {
             EXPECT_EQ(yard.TrainAt(0)->ID(), 2);
             EXPECT_EQ(yard.TrainAt(1), nullptr);
         },
         "differ in length"},
        {"a negative train count",
         [] {
             SaveData::SetList("trainID", IntList{2});
             SaveData::SetList("trainCount", IntList{-4});
         },
         [](TrainManager& yard) { EXPECT_EQ(yard.GetTrainTotalCount(2), 0); }, "negative"},
        {"negative medals", [] { SaveData::SetString("mMedal", "-5"); },
         [](TrainManager&) { EXPECT_EQ(UserData::Instance()->Medal(), 0); }, "mMedal"},
        {"medals beyond 32 bits", [] { SaveData::SetString("mMedal", "5000000000"); },
         [](TrainManager&) { EXPECT_EQ(UserData::Instance()->Medal(), 2147483647); }, "mMedal"},
        {"medals beyond 64 bits", [] { SaveData::SetString("mMedal", "99999999999999999999999"); },
         [](TrainManager&) { EXPECT_EQ(UserData::Instance()->Medal(), 2147483647); }, "mMedal"},
        {"a highest train above the catalogue", [] { SaveData::SetInt("mHighestTrain", 99); },
         [](TrainManager& yard) {
             // 99 is brought down to 28. The box lookup below must find an entry for it.
             EXPECT_EQ(yard.HighestTrain(), 28);
             EXPECT_NO_THROW(UserData::Instance()->GetBoxData(yard.HighestTrain())) << "boxes come again";
         },
         "mHighestTrain"},
        {"a highest train below the first", [] { SaveData::SetString("mHighestTrain", "0"); },
         [](TrainManager& yard) { EXPECT_EQ(yard.HighestTrain(), 1); }, "mHighestTrain"},
        {"a negative box count", [] { SaveData::SetInt("mAutoBoxCount", -3); },
         [](TrainManager&) { EXPECT_EQ(GameManager::Instance()->AutoBoxCount(), 0); }, "mAutoBoxCount"},
        {"a rail level past the last", [] { SaveData::SetInt("mRailState", 25); },
         [](TrainManager&) { EXPECT_EQ(GameManager::Instance()->RailState(), eRailState::TEN); }, "mRailState"},
        {"a rail level below the first", [] { SaveData::SetInt("mRailState", 5); },
         [](TrainManager&) { EXPECT_EQ(GameManager::Instance()->RailState(), eRailState::NONE); }, "mRailState"},
        {"a ticket level past the last", [] { SaveData::SetInt("mDisCount", 11); },
         [](TrainManager&) { EXPECT_EQ(GameManager::Instance()->DisCount(), eDisCount::TEN); }, "mDisCount"},
        {"a negative ticket level", [] { SaveData::SetInt("mDisCount", -2); },
         [](TrainManager&) { EXPECT_EQ(GameManager::Instance()->DisCount(), eDisCount::NONE); }, "mDisCount"},
        {"an unknown buff kind and a second buff of a kind",
         [] {
             // Of the two NORMAL buffs the first is kept, with 100 ticks; the second and the
             // unknown kind 7 are left out, with an error line for each.
             SaveData::SetList("buffKind", IntList{0, 0, 7});
             SaveData::SetList("buffTime", IntList{100, 200, 300});
         },
         [](TrainManager&) {
             const auto buffs = GameManager::Instance()->Buffs();
             ASSERT_EQ(buffs.size(), 1u);
             EXPECT_EQ(buffs[0]->BuffKind(), BuffProfit::eBuffKind::NORMAL);
             EXPECT_EQ(buffs[0]->BuffTime(), 100 - 1); // the first frame ticked it
         },
         "saved buff", 2},
        {"buff times outside a buff's time",
         [] {
             // The negative time drops its buff, while 99999 is cut to cBuffTime; the first frame
             // then takes one tick from it.
             SaveData::SetList("buffKind", IntList{0, 1});
             SaveData::SetList("buffTime", IntList{-5, 99999});
         },
         [](TrainManager&) {
             const auto buffs = GameManager::Instance()->Buffs();
             ASSERT_EQ(buffs.size(), 1u);
             EXPECT_EQ(buffs[0]->BuffKind(), BuffProfit::eBuffKind::BONUS);
             EXPECT_EQ(buffs[0]->BuffTime(), BuffProfit::cBuffTime - 1);
         },
         "saved buff", 2},
        {"volumes that are no share of the full volume",
         [] {
             // Neither is a share between 0 and 1: both come back as 1, the full volume.
             SaveData::SetString("mVolumeBGM", "nan");
             SaveData::SetString("mVolumeSE", "1e30");
         },
         [](TrainManager&) {
             EXPECT_EQ(SoundManager::Instance()->VolumeBGM(), 1.0f);
             EXPECT_EQ(SoundManager::Instance()->VolumeSE(), 1.0f);
         },
         "is not a volume", 2},
        {"a double-speed time that is not a number of seconds", [] { SaveData::SetString("mRemainder", "nan"); },
         [](TrainManager&) { EXPECT_EQ(SpeedUpManager::Instance()->mRemainder, 0.0f); }, "mRemainder"},
        {"a double-speed time far too long", [] { SaveData::SetString("mRemainder", "1e30"); },
         [](TrainManager&) { EXPECT_EQ(SpeedUpManager::Instance()->mRemainder, 0.0f); }, "mRemainder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mWhat);
        fs::remove_all(DataFolder());
        fs::create_directories(DataFolder());
        // The basic save is written first and the case on top, so a key set by both has the case's
        // value.
        BootWithSave([&c] {
            SaveData::SetString("mUserName", "Keeper");
            SaveData::SetList("haveTrainID", IntList{2});
            SaveData::SetList("haveTrainState", IntList{1});
            SaveData::SetList("haveTrainPosition", IntList{0});
            c.mWrite();
        });
        Frames(1);
        // Every case must leave slot 0 filled; mCheck relies on it where it reads TrainAt(0)
        // without a check.
        ASSERT_NE(At(0), nullptr);
        c.mCheck(Yard());
        // The two counts together say that the expected lines are there and no other error is.
        EXPECT_EQ(Errors(), static_cast<std::size_t>(c.mErrors));
        EXPECT_EQ(ErrorsWith(c.mError), static_cast<std::size_t>(c.mErrors));
        EXPECT_EQ(UserData::Instance()->UserName(), "Keeper") << "the rest of the game loads";
    }
}

} // namespace
