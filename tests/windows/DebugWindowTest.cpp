/*
 * Drives the developer tools by pressing named buttons and typing into fields, then reads the
 * outcome from the game's singletons, the log and the JSON state line. The first fixture boots
 * with or without developer mode and covers which controls can be reached; the second builds on it
 * and opens the debug window before each of its tests. Scripts passed to Play carry the presses,
 * with frames between them where an animation or an effect needs time. A test that needs another
 * save boots again and then reopens the window, so that its window pointer is fetched afresh. The
 * number parsers are also checked directly, with no game booted.
 */
#include "boosts/BonusManager.h"
#include "boosts/SpeedUpManager.h"
#include "economy/GameManager.h"
#include "economy/UserData.h"
#include "engine/Button.h"
#include "engine/TextInput.h"
#include "foundation/SaveData.h"
#include "shop/MedalExchange.h"
#include "support/GameFixture.h"
#include "windows/SceneManagers.h"
#include "windows/Scene_DebugWindow.h"
#include "windows/WindowsAssets.h"
#include "yard/Train.h"
#include "yard/TrainManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;

/// Every control of the developer tools, by its object's name.
const std::vector<std::string> cDeveloperControls = {"DebugOpen",
                                                     "DebugClose",
                                                     "Debug_AddCoin",
                                                     "Debug_AddMedal",
                                                     "Debug_AddExchangeCoin",
                                                     "Debug_AddBonusCount",
                                                     "Debug_Drone",
                                                     "Debug_SpeedUpOff",
                                                     "Debug_ResetHighestTrain",
                                                     "Debug_AllDestroy",
                                                     "DebugStageSelect",
                                                     "Debug_Stage",
                                                     "DebugExpInput",
                                                     "Debug_AddExp",
                                                     "DebugTrainID",
                                                     "DebugRare",
                                                     "Debug_CreateTrain",
                                                     "DebugLicense",
                                                     "DebugMedalExchange",
                                                     "LicenseClose"};

class DebugToolsTest : public GameFixture {
protected:
    // Parses a new snapshot on each call. A Json kept in a variable does not follow later presses
    // and has to be read again.
    Json State() { return Json::parse(StateLine()); }
    // Looks in the state line's list of buttons, not for the object itself: a button covered by
    // another window still exists but is not listed.
    bool Reachable(const std::string& button) {
        const Json buttons = State()["buttons"];
        return std::find(buttons.begin(), buttons.end(), button) != buttons.end();
    }
    std::vector<std::string> Windows() { return State()["windows"].get<std::vector<std::string>>(); }
    /// Developer mode, as a returning player past the tutorial, so nothing covers the main screen.
    void BootDeveloper(const std::function<void()>& more = {}) {
        // The flag has to be set before the boot. The extra callback runs after the two default
        // entries, so a test can add to the save or overwrite them.
        mDeveloperMode = true;
        BootWithSave([more] {
            SaveData::SetString("mUserName", "Tester");
            SaveData::SetInt(SceneManagers::cTutorialKey, 1);
            if (more) {
                more();
            }
        });
    }
};

// Normal play has no way into the developer tools: no opener on the main screen, none in any
// window, and the scene manager's operations refuse.
TEST_F(DebugToolsTest, NoDeveloperControlIsReachableWithoutDev) {
    // This test keeps the fixture's ordinary boot and does not call BootDeveloper, so developer
    // mode stays off.
    Frames(2);
    const Json state = State();
    for (const std::string& control : cDeveloperControls) {
        EXPECT_EQ(std::count(state["buttons"].begin(), state["buttons"].end(), control), 0) << control;
        // Being unlisted is not enough, since a hidden or covered button would be unlisted too;
        // the object must not exist at all.
        EXPECT_EQ(Engine().FindObject(control), nullptr) << control;
    }
    EXPECT_FALSE(state.contains("debug")) << "no developer keys in the state line either";

    SceneManagers& scenes = *SceneManagers::Instance();
    // Called directly, without a button, to show that each operation refuses by itself and does
    // not rely on its opener being absent.
    scenes.DebugWindow();
    scenes.License();
    scenes.MedalExchange();
    Frames(1);
    EXPECT_TRUE(Windows().empty());
    EXPECT_TRUE(Logged("[error] debug window: the developer tools are off (start with --dev)"));
    EXPECT_TRUE(Logged("[error] notices window: the developer tools are off (start with --dev)"));
    EXPECT_TRUE(Logged("[error] medal exchange: the developer tools are off (start with --dev)"));

    // No window of the game opens the developer tools: only their own templates hold their controls.
    for (const std::string& path : Engine().Templates().Paths()) {
        if (path != WindowsAssets::cDebugTemplate && path != WindowsAssets::cLicenseTemplate) {
            // The instances stay in the scene, so the search by name after the loop covers all
            // these templates at once.
            ASSERT_NE(Engine().Instantiate(path), nullptr) << path;
        }
    }
    for (const char* opener : {"DebugOpen", "DebugLicense", "DebugMedalExchange"}) {
        EXPECT_EQ(Engine().FindObject(opener), nullptr) << opener;
    }
}

TEST_F(DebugToolsTest, WithDevTheOpenersLeadToEveryTool) {
    BootDeveloper();
    Frames(2);
    ASSERT_TRUE(Reachable("DebugOpen"));
    // The ten frames let the window's opening animation finish, after which its buttons can be
    // pressed.
    Play("press DebugOpen\nframes 10");
    Json state = State();
    EXPECT_EQ(Windows(), std::vector<std::string>{"Scene_DebugWindow(Clone)"});
    EXPECT_EQ(state["sceneState"], "Main") << "the debug window leaves the scene state alone";
    EXPECT_TRUE(Yard().IsActive()) << "and does not pause the yard";
    for (const std::string& control : cDeveloperControls) {
        // DebugOpen belongs to the main screen under the window, and LicenseClose to the notices
        // window, which is not open yet.
        if (control != "DebugOpen" && control != "LicenseClose") {
            EXPECT_TRUE(Reachable(control)) << control;
        }
    }
    EXPECT_EQ(state["debug"]["stageName"], "By highest");

    Play("press DebugLicense\nframes 10");
    EXPECT_EQ(Windows(), (std::vector<std::string>{"Scene_DebugWindow(Clone)", "Scene_LicenseSC(Clone)"}));
    EXPECT_FALSE(Reachable("Debug_AddCoin")) << "the notices cover the debug window";
    Play("press LicenseClose\nframes 1");
    EXPECT_EQ(Windows(), std::vector<std::string>{"Scene_DebugWindow(Clone)"});

    // The medal exchange: made on its first showing, on top, and hidden (keeping its selection) on closing.
    Play("press Debug_AddExchangeCoin\npress DebugMedalExchange\nframes 1\npress MedalMax");
    state = State();
    // MedalMax selects 10 with 100000 coins in hand. Buying those ten at the end of the test
    // leaves 0 coins, so a medal costs 10000 here.
    EXPECT_EQ(state["exchange"], (Json{{"coin", 100000}, {"open", true}, {"selected", 10}}));
    EXPECT_FALSE(Yard().IsActive()) << "the exchange pauses the yard";
    Play("press MedalOff\nframes 1");
    EXPECT_TRUE(Yard().IsActive());
    // Closing and reopening the debug window puts it above the hidden exchange panel, so showing
    // the panel again has to bring it back to the top as well as keep its selection.
    Play("press DebugClose\nframes 1\npress DebugOpen\nframes 10\npress DebugMedalExchange\nframes 1");
    state = State();
    EXPECT_EQ(state["exchange"]["selected"], 10) << "the same panel again";
    EXPECT_TRUE(Reachable("MedalBuy")) << "over the debug window that opened it again";
    Play("press MedalBuy\nframes 1");
    EXPECT_EQ(UserData::Instance()->Medal(), 10);
    EXPECT_EQ(GameManager::Instance()->Coin(), 0);
}

/// The debug window open in developer mode, driven through its buttons.
class DebugWindowTest : public DebugToolsTest {
protected:
    // The base set-up is not called, because BootDeveloper boots the game itself with its save
    // already in place.
    void SetUp() override {
        BootDeveloper();
        OpenWindow();
    }
    // Also called by tests that boot a second time, since mWindow would otherwise still point at
    // the window of the earlier boot. It expects the main screen to be free, with no debug window
    // open.
    void OpenWindow() {
        Play("frames 2\npress DebugOpen\nframes 10");
        engine::SceneObject* window = Engine().FindObject("Scene_DebugWindow(Clone)");
        ASSERT_NE(window, nullptr);
        mWindow = window->GetComponent<Scene_DebugWindow>();
    }
    /// Types `text` into a field through the keyboard, as a player would.
    void Type(const std::string& field, const std::string& text) {
        // The press gives the field the keyboard and enter commits the text. The quotes let a
        // leading space through, as in " 5". New text replaces the old: typing 50 over 7 gives 50,
        // not 750.
        Play("press " + field + "\ntype \"" + text + "\"\nenter");
    }
    // Goes through the slots in order and leaves out the empty ones, so the size of the result is
    // the number of occupied slots.
    std::vector<Train*> Trains() {
        std::vector<Train*> trains;
        for (int slot = 0; slot < Yard().SlotCount(); ++slot) {
            if (Train* train = At(slot)) {
                trains.push_back(train);
            }
        }
        return trains;
    }
    // Set again by each OpenWindow call; it is not owned here and is of no use once the window has
    // closed.
    Scene_DebugWindow* mWindow = nullptr;
};

TEST_F(DebugWindowTest, TheDirectOperations) {
    Play("press Debug_AddCoin");
    EXPECT_EQ(UserData::Instance()->Coin(), Scene_DebugWindow::cDebugCoin);
    // The debug coins count as earnings too, so the lifetime profit rises by the same amount as
    // the purse.
    EXPECT_EQ(UserData::Instance()->TotalProfit(), Scene_DebugWindow::cDebugCoin);
    Play("press Debug_AddMedal\npress Debug_AddMedal");
    EXPECT_EQ(UserData::Instance()->Medal(), 200);
    EXPECT_EQ(State()["hud"]["medal"], "200");

    // Starting from 5 and pressing twice tells setting from adding: an addition would leave 5 plus
    // twice the button's amount.
    BonusManager::Instance()->SetBonusCount(5);
    Play("press Debug_AddBonusCount\npress Debug_AddBonusCount");
    EXPECT_EQ(BonusManager::Instance()->BonusCount(), 100) << "set, not added";

    SpeedUpManager::Instance()->AddTime(100.0f);
    // The added time turns into a running boost only as frames pass, and the ASSERT makes sure
    // there is a boost to switch off.
    Play("frames 2");
    ASSERT_TRUE(Yard().IsBoost());
    Play("press Debug_SpeedUpOff");
    EXPECT_FALSE(Yard().IsBoost()) << "the boost ends with the next frame";
    EXPECT_EQ(SpeedUpManager::Instance()->mRemainder, 0.0f);
    Play("frames 1");
    EXPECT_EQ(State()["speedup"]["button"], "");

    // With an empty yard the clearing below would pass without having done anything.
    ASSERT_FALSE(Trains().empty());
    Play("press Debug_AllDestroy\nframes 1");
    EXPECT_TRUE(Trains().empty());
    EXPECT_EQ(State()["arrowsLabel"], "0/2");
}

TEST_F(DebugWindowTest, TheDroneComesAtOnceOnlyOnce) {
    Play("press Debug_Drone\nframes 1");
    ASSERT_NE(BonusManager::Instance()->UFO(), nullptr);
    // The address is kept because a count or a null check could not tell the same drone from a
    // replacement.
    BonusUFO* first = BonusManager::Instance()->UFO();
    Play("press Debug_Drone\nframes 1");
    EXPECT_EQ(BonusManager::Instance()->UFO(), first) << "a second call while one flies does nothing";
}

TEST_F(DebugWindowTest, TheBackgroundChoiceAndTheHighestTrainReset) {
    // SetUp has already booted with a plain save, so the game is booted again to load level 16 and
    // an empty yard.
    BootDeveloper([] {
        SaveData::SetInt("mHighestTrain", 16);
        for (const char* key : {"haveTrainID", "haveTrainState", "haveTrainPosition"}) {
            SaveData::SetList(key, std::vector<std::int32_t>{}); // a saved yard with no trains
        }
    });
    OpenWindow();
    GameManager& wallet = *GameManager::Instance();
    // The drop-down walks through its choices and back to the first; each applies its picture.
    for (const std::string name : {"bg01", "bg02", "bg03", "bg04"}) {
        // The first button only moves the choice on by one; the second applies it to the
        // background.
        Play("press DebugStageSelect\npress Debug_Stage");
        EXPECT_EQ(State()["debug"]["stageName"], name);
        EXPECT_EQ(wallet.BackgroundFile(), name);
    }
    // The fifth step wraps from bg04 round to choice 0, which takes its picture from the highest
    // train level.
    Play("press DebugStageSelect\npress Debug_Stage");
    EXPECT_EQ(mWindow->StageIndex(), 0);
    EXPECT_EQ(wallet.BackgroundFile(), "bg03") << "choice 0: the picture of the highest level, 16";

    // The choice is still 0, so applying it again works from the new level: 16 gave bg03, and 1
    // gives bg01.
    Play("press Debug_ResetHighestTrain\npress Debug_Stage");
    EXPECT_EQ(Yard().HighestTrain(), 1);
    EXPECT_EQ(wallet.BackgroundFile(), "bg01");
}

// Clearing the yard while two trains merge, and while a train runs: nothing is left half-done.
TEST_F(DebugWindowTest, DestroyAllWhileTrainsMergeAndRun) {
    BootDeveloper([] {
        SaveData::SetInt("mHighestTrain", 10); // merging level 3 brings no reveal window
        for (const char* key : {"haveTrainID", "haveTrainState", "haveTrainPosition"}) {
            SaveData::SetList(key, std::vector<std::int32_t>{});
        }
    });
    Frames(1);
    // Three trains of the same level: the one in slot 3 is sent running, and the one in slot 1 is
    // dropped on slot 2 to merge.
    for (int slot : {1, 2, 3}) {
        Train& train = *Yard().CreateTrain(3, slot, eTrainState::STOP)->GetComponent<Train>();
        train.ChangeState(eTrainState::STOP);
    }
    // Only five frames follow the drop, so that the merge is still under way; the two ASSERTs
    // below confirm one merge and one running train.
    Play("drag-slot 3 start\nframes 30\ndrag-slot 1 2\nframes 5");
    ASSERT_EQ(Yard().Merges().size(), 1u);
    ASSERT_EQ(State()["running"], 1);
    // Opening the window runs at least twelve more frames, so the clearing comes that much later
    // than the merge count checked above.
    OpenWindow();
    // The 200 frames give anything left over from the merge or the run time to show itself, such
    // as a merged train appearing in the cleared yard.
    Play("press Debug_AllDestroy\nframes 200");
    EXPECT_TRUE(Trains().empty());
    EXPECT_TRUE(Yard().Merges().empty());
    const Json state = State();
    EXPECT_EQ(state["running"], 0);
    EXPECT_EQ(state["arrowsLabel"], "0/2");
    Play("press DebugClose\nframes 1900"); // the next automatic box still finds a slot
    EXPECT_EQ(Trains().size(), 1u);
}

TEST_F(DebugWindowTest, AddExpTakesOnlyAnUnsignedDecimalNumber) {
    // Covers letters, either sign, a suffix, a leading space and an exponent. 18446744073709551616
    // is 2^64, one more than an unsigned 64-bit number can hold.
    for (const std::string bad : {"abc", "-5", "12x", " 5", "+5", "18446744073709551616", "1e3"}) {
        Type("DebugExpInput", bad);
        // Proves that the field itself accepts anything typed, so that the emptying seen next
        // comes from Debug_AddExp.
        ASSERT_EQ(mWindow->FieldText(Scene_DebugWindow::eField::EXP), bad) << "the field shows what was typed";
        Play("press Debug_AddExp");
        EXPECT_EQ(mWindow->FieldText(Scene_DebugWindow::eField::EXP), "") << bad;
        EXPECT_EQ(UserData::Instance()->Exp(), 0u) << bad;
    }
    Play("press Debug_AddExp"); // an empty field
    EXPECT_EQ(UserData::Instance()->Exp(), 0u);
    Type("DebugExpInput", "3");
    Play("press Debug_AddExp\npress Debug_AddExp");
    EXPECT_EQ(UserData::Instance()->Exp(), 6u);
    EXPECT_EQ(State()["debug"]["exp"], "3") << "a good number stays for the next press";
    // This is 2^64 - 1, and 6 points are already there. A plain 64-bit sum would wrap round to 5
    // and gain no rank, so reaching the top rank shows that the addition stops at its limit.
    Type("DebugExpInput", "18446744073709551615");
    Play("press Debug_AddExp\nframes 1");
    EXPECT_EQ(UserData::Instance()->Rank(), UserData::cTopRank) << "the largest amount ranks up to the top";
    // Climbing from rank 1 to the top makes cTopRank - 1 rank-up windows; one is on show and is
    // not in the queue, hence the + 1.
    EXPECT_EQ(State()["queue"].size() + 1, static_cast<std::size_t>(UserData::cTopRank - 1))
        << "one rank-up window now, the rest reserved";
}

TEST_F(DebugWindowTest, CreateTrainMakesABoxOfACatalogueTrain) {
    const std::size_t before = Trains().size();
    // 0, 29, 49, 54 and -1 are whole numbers without a train behind them, "abc" and "7.0" are not
    // whole numbers, and 2147483648 is one above the largest 32-bit integer.
    for (const std::string bad : {"abc", "0", "29", "49", "54", "-1", "2147483648", "7.0"}) {
        Type("DebugTrainID", bad);
        Play("press Debug_CreateTrain\nframes 1");
        EXPECT_EQ(mWindow->FieldText(Scene_DebugWindow::eField::TRAIN_ID), "") << bad;
        EXPECT_EQ(Trains().size(), before) << bad;
    }
    // One message for each of the eight inputs above, so this number has to change along with that
    // list.
    EXPECT_EQ(std::count(LogLines().begin(), LogLines().end(), "[info] ID不適正"), 8);

    Type("DebugTrainID", "7");
    // DebugRare is a toggle: this press turns it on, and the press before the second train turns
    // it off again.
    Play("press DebugRare\npress Debug_CreateTrain\nframes 1");
    EXPECT_EQ(State()["debug"]["rare"], true);
    ASSERT_EQ(Trains().size(), before + 1);
    // Holds because the trains there at the start fill the slots from 0 upwards, so their count is
    // the index of the first free slot.
    Train* made = At(static_cast<int>(before)); // the lowest free slot
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->ID(), 7);
    EXPECT_TRUE(made->Rare());
    EXPECT_TRUE(Logged("[info] レア: true"));
    Type("DebugTrainID", "50");
    Play("press DebugRare\npress Debug_CreateTrain\nframes 1");
    ASSERT_EQ(Trains().size(), before + 2);
    EXPECT_EQ(At(static_cast<int>(before) + 1)->ID(), 50) << "a special train of the catalogue";
    EXPECT_FALSE(At(static_cast<int>(before) + 1)->Rare());

    // A full yard makes nothing and says nothing.
    while (static_cast<int>(Trains().size()) < Yard().SlotCount()) {
        // The field still holds 50 after a successful creation, so each press makes another train
        // without typing again.
        Play("press Debug_CreateTrain\nframes 1");
    }
    // Messages are counted from this point on, since the log already holds the eight from the bad
    // numbers.
    const std::size_t logged = LogLines().size();
    Play("press Debug_CreateTrain\nframes 1");
    EXPECT_EQ(static_cast<int>(Trains().size()), Yard().SlotCount());
    EXPECT_EQ(std::count(LogLines().begin() + static_cast<long>(logged), LogLines().end(), "[info] ID不適正"), 0);
}

TEST_F(DebugWindowTest, TheFieldsTakeTheKeyboardInTurn) {
    // No enter follows, so the field keeps the keyboard and the state line names it as the one
    // being edited.
    Play("press DebugTrainID\ntype 12");
    EXPECT_EQ(State()["debug"]["editing"], "trainId");
    // Moving to the other field keeps what was typed.
    Play("press DebugExpInput\ntype 40");
    EXPECT_EQ(State()["debug"]["editing"], "exp");
    EXPECT_EQ(mWindow->FieldText(Scene_DebugWindow::eField::TRAIN_ID), "12");
    Play("enter");
    // The state line gives a JSON null, not an empty string, when no field has the keyboard.
    EXPECT_EQ(State()["debug"]["editing"], nullptr);
    EXPECT_EQ(mWindow->FieldText(Scene_DebugWindow::eField::EXP), "40");
    // Cancelling gives the field its old text back.
    Play("press DebugExpInput\ntype 999");
    // Cancels on the platform's side, not through the window. The frame after it lets the field
    // see this and go back from 999 to 40.
    Engine().GetPlatform().GetTextInput()->Cancel();
    Frames(1);
    EXPECT_EQ(mWindow->FieldText(Scene_DebugWindow::eField::EXP), "40");
    // Closing the window while typing lets the keyboard go.
    Play("press DebugTrainID\npress DebugClose\nframes 1");
    EXPECT_FALSE(Engine().GetPlatform().GetTextInput()->IsEditing());
    EXPECT_TRUE(Windows().empty());
    // The last sound heard must be the closing one, which shows that the window shut in the normal
    // way.
    const std::vector<std::string> sounds = PlayedSounds();
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.back(), "train_se06");
}

TEST_F(DebugWindowTest, TheCountersStopAtTheirLargestValues) {
    // Both counters start ten below the 32-bit maximum. The buttons add 100 medals and 100000
    // coins, so plain additions would overflow; the sums must stop at the maximum.
    UserData::Instance()->SetMedal(std::numeric_limits<std::int32_t>::max() - 10);
    GameManager::Instance()->SetCoin(std::numeric_limits<std::int32_t>::max() - 10);
    Play("press Debug_AddMedal\npress Debug_AddExchangeCoin");
    EXPECT_EQ(UserData::Instance()->Medal(), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(GameManager::Instance()->Coin(), std::numeric_limits<std::int32_t>::max());
}

TEST(DebugWindowParse, WholeNumbersOnly) {
    EXPECT_EQ(Scene_DebugWindow::ParseUnsigned("0"), 0u);
    // Leading zeros are accepted and the number stays decimal.
    EXPECT_EQ(Scene_DebugWindow::ParseUnsigned("007"), 7u);
    // Empty text gives no value instead of 0, so callers can tell an empty field from a typed
    // zero.
    EXPECT_EQ(Scene_DebugWindow::ParseUnsigned(""), std::nullopt);
    // The smallest 32-bit value is still accepted, while 2147483648 on the positive side is one
    // too many. The trailing space in "5 " fails because the whole text has to be the number.
    EXPECT_EQ(Scene_DebugWindow::ParseInt("-2147483648"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(Scene_DebugWindow::ParseInt("2147483648"), std::nullopt);
    EXPECT_EQ(Scene_DebugWindow::ParseInt("5 "), std::nullopt);
}

} // namespace
