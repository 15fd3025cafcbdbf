/*
 * Tests the hand that guides a new player, first as a pure decision and then in the running game.
 * The table test fills a FirstSteps::Facts by hand and compares what Choose returns, with no
 * engine involved. The other tests boot a game, get past the greeting and read the "guide" entry
 * of the state line, which tells where the hand points. Follow turns that entry back into input,
 * so one test can play the lessons by obeying the hand alone. The remaining tests cover when the
 * hand must stay away and what survives a restart.
 */
#include "tutorial/FirstSteps.h"
#include "engine/Image.h"
#include "support/GameFixture.h"
#include "yard/Train.h"
#include "yard/TrainInformation.h"
#include "yard/TrainManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

namespace {

using Step = FirstSteps::Step;
using Slot = FirstSteps::Slot;
using eKind = FirstSteps::Step::eKind;
using eWhat = FirstSteps::Slot::eWhat;

// The choice of the next step, as a plain function of the yard ---------------------------------

Slot Standing(std::int32_t level, float x) { return {eWhat::STANDING, level, {x, 0.0f}}; }
// The position stays at zero because a step that taps a slot is expected to carry the slot's index
// and no coordinates.
Slot Box() { return {eWhat::BOX, 1, {}}; }
Slot Empty() { return {}; }

// The two flags select the lesson: neither set is merging, mMerged is sending a train, mSent is
// buying. Ties go to the lower slot: with level 3 in slots 1 and 2, the drag starts at slot 1, x
// 10. A lesson that is done does not come back: the last case has a box and a level-1 pair, yet
// expects nothing because mSent is set.
TEST(FirstStepsChoice, EachLessonPointsAtItsStepUntilItIsDone) {
    const struct {
        const char* mWhat;
        bool mMerged;
        bool mSent;
        std::vector<Slot> mSlots;
        bool mRunSlotFree;
        bool mCanBuy;
        Step mExpected;
    } cases[] = {
        {"a box and no pair: open it", false, false, {Box(), Empty()}, true, false, {eKind::TAP_SLOT, 0}},
        {"the lowest box first",
         false,
         false,
         {Standing(1, 0), Empty(), Box(), Box()},
         true,
         false,
         {eKind::TAP_SLOT, 2}},
        {"a pair comes before a box",
         false,
         false,
         {Box(), Standing(2, 10), Standing(1, 20), Standing(2, 30)},
         true,
         false,
         {eKind::DRAG, 1, "", {10, 0}, {30, 0}}},
        {"no pair at the top level", false, false, {Standing(28, 10), Standing(28, 20)}, true, false, {}},
        {"not merged, nothing to open: nothing", false, false, {Standing(1, 0), Standing(2, 10)}, true, true, {}},
        {"merged: the highest train to the start",
         true,
         false,
         {Standing(1, 0), Standing(3, 10), Standing(3, 20)},
         true,
         false,
         {eKind::DRAG, 1, "", {10, 0}, {0, -700}}},
        {"merged, every run slot taken: nothing", true, false, {Standing(2, 0)}, false, true, {}},
        {"sent: the buy button once it buys",
         true,
         true,
         {Standing(2, 0)},
         true,
         true,
         {eKind::TAP_BUTTON, -1, "HomeTrainBuy"}},
        {"sent, coins still coming: nothing", true, true, {Box(), Standing(1, 0), Standing(1, 10)}, true, false, {}},
    };
    for (const auto& c : cases) {
        FirstSteps::Facts facts;
        facts.mMerged = c.mMerged;
        facts.mSent = c.mSent;
        facts.mSlots = c.mSlots;
        facts.mRunSlotFree = c.mRunSlotFree;
        // Reappears as the target of the expected send drag, {0, -700}; a merge drag ends at the
        // partner's position instead.
        facts.mStartArea = {0.0f, -700.0f};
        facts.mCanBuy = c.mCanBuy;
        facts.mBuyButton = "HomeTrainBuy";
        EXPECT_EQ(FirstSteps::Choose(facts), c.mExpected) << c.mWhat;
    }
}

// Through the game -------------------------------------------------------------------------------

/// A new game with the navigator, played by a player who does what the hand shows.
class FirstStepsTest : public GameFixture {
protected:
    // The flag must be set before the base class's SetUp, which starts the game the tests then
    // play.
    void SetUp() override {
        mWithTutorial = true;
        GameFixture::SetUp();
    }

    nlohmann::json State() { return nlohmann::json::parse(StateLine()); }
    const FirstSteps& Steps() { return *Engine().FindComponent<FirstSteps>(); }
    // Checks the whole hierarchy, so a hand that is itself active under a hidden parent counts as
    // not shown.
    bool HandShown() {
        const engine::Image* hand = Steps().Hand();
        return hand != nullptr && hand->Object().IsActiveInHierarchy();
    }
    /// Taps through the greeting; returns the frame the yard is back on.
    std::int64_t PlayGreeting() {
        // Taps are ignored while the navigator is still coming in, so pressing earlier would lose
        // some of the seven.
        Frames(20);
        // The greeting starts at step 1 and each tap advances it by one; the seventh reaches step
        // 8, where the panel shrinks and the window closes by itself.
        for (int i = 0; i < 7; ++i) {
            Play("press TutorialNext");
        }
        // Bounded, so a greeting that never closes ends in a failed expectation instead of an
        // endless loop.
        for (int i = 0; i < 60 && State()["sceneState"] != "Main"; ++i) {
            Frames(1);
        }
        Frames(1); // the hand comes in the frame after the window has gone
        return State()["frame"].get<std::int64_t>();
    }
    /// Does what the hand points at, as a finger would; false when it points at nothing.
    bool Follow(const nlohmann::json& guide) {
        if (guide.is_null()) {
            return false;
        }
        if (guide.contains("tap-slot")) {
            Play("tap-slot " + std::to_string(guide["tap-slot"].get<int>()));
        } else if (guide.contains("tap")) {
            // "tap" names a button, while "tap-slot" above carries a slot number.
            Play("press " + guide["tap"].get<std::string>());
        } else {
            const auto& from = guide["drag"]["from"];
            const auto& to = guide["drag"]["to"];
            Play("drag " + from[0].dump() + " " + from[1].dump() + " " + to[0].dump() + " " + to[1].dump() + " 20");
        }
        return true;
    }
    /// Closes what a new level or rank opens over the main screen, as the player would.
    void CloseAnnouncements(const nlohmann::json& state) {
        // Presses at most one button per call, because the press makes the passed state out of
        // date. The caller reads a new state before it tries again.
        for (const char* button : {"NewTrainClose", "RankUpClose", "OmedetouClose"}) {
            for (const auto& reachable : state["buttons"]) {
                if (reachable == button) {
                    Play(std::string("press ") + button);
                    return;
                }
            }
        }
    }
};

TEST_F(FirstStepsTest, APlayerWhoFollowsTheHandMergesWithinFifteenSecondsAndBuysWithinFortyFive) {
    for (const char* language : {"en", "ja"}) {
        SCOPED_TRACE(language);
        // The saved game must go before Boot, or the second language would continue the first
        // one's finished lessons.
        std::filesystem::remove_all(DataFolder()); // a new game in each language
        std::filesystem::create_directories(DataFolder());
        Boot("SampleScene", 7, language);
        const std::int64_t yard = PlayGreeting();
        std::optional<std::int64_t> merged;
        std::optional<std::int64_t> bought;
        nlohmann::json state = State();
        std::vector<std::string> shown; // the kinds of step, in the order they first came
        // The limit lies above the 2700 frames allowed for the purchase, so a slightly late one is
        // still recorded and reported with its real time.
        while (state["frame"].get<std::int64_t>() < yard + 3000 && !bought) {
            const nlohmann::json guide = state["guide"];
            if (!guide.is_null()) {
                const std::string kind = guide.begin().key();
                // Repeats in a row are folded together: two boxes, the merge drag and the send
                // drag, then the button give tap-slot, drag, tap.
                if (shown.empty() || shown.back() != kind) {
                    shown.push_back(kind);
                }
            }
            // Frame and coins are read before the step is played, so the recorded times are those
            // at which the deciding action began.
            const std::int64_t frame = state["frame"].get<std::int64_t>();
            const std::string coin = state["coin"].get<std::string>();
            if (Follow(guide)) {
                const nlohmann::json after = State();
                if (!merged && after["merges"].get<int>() > 0) {
                    merged = frame - yard;
                }
                // Only a step that presses a button counts, and only if the coin text differs
                // afterwards; a press that changes nothing leaves the loop running.
                if (guide.contains("tap") && after["coin"].get<std::string>() != coin) {
                    bought = frame - yard;
                }
            } else {
                // With nothing to point at, a window may be in the way or coins may still be
                // coming in, so close one and let a little time pass.
                CloseAnnouncements(state);
                Frames(5);
            }
            state = State();
        }
        // Both must hold a value before they are dereferenced below.
        ASSERT_TRUE(merged);
        ASSERT_TRUE(bought);
        // At 60 ticks a second, 900 is fifteen seconds and 2700 below is forty-five.
        EXPECT_LE(*merged, 900) << "ticks from the yard's appearance to the first merge";
        EXPECT_LE(*bought, 2700) << "ticks from the yard's appearance to the first purchase";
        EXPECT_EQ(shown, (std::vector<std::string>{"tap-slot", "drag", "tap"}))
            << "open the boxes, merge, send (a drag too), buy";

        // The lessons are over: the hand is gone for good, and the idle hint may speak again.
        Frames(120);
        CloseAnnouncements(State());
        Frames(700);
        state = State();
        EXPECT_TRUE(state["guide"].is_null());
        EXPECT_FALSE(HandShown());
        EXPECT_FALSE(Steps().IsTeaching());
        EXPECT_FALSE(Yard().IsIdleHintHeld());
    }
}

TEST_F(FirstStepsTest, TheHandComesAfterTheGreetingAndNeverOverAWindowOrAHeldTrain) {
    Frames(3);
    EXPECT_TRUE(State()["guide"].is_null()) << "the greeting is up";
    EXPECT_FALSE(HandShown());
    PlayGreeting();
    nlohmann::json state = State();
    EXPECT_EQ(state["guide"], nlohmann::json::parse(R"({"tap-slot":0})")) << "the first box, already down";
    EXPECT_TRUE(HandShown());
    EXPECT_EQ(state["slots"][1]["state"], "BOX") << "a second box comes down when the greeting ends";
    EXPECT_EQ(state["slots"][1]["level"], 1);

    // The box opens by a tap; the second one is pointed at once it has come down.
    Play("tap-slot 0\nframes 40");
    // Forty frames cover the opening of the box, after which the hand can move on to the next one.
    EXPECT_EQ(State()["guide"], nlohmann::json::parse(R"({"tap-slot":1})"));
    Play("tap-slot 1\nframes 40");
    const nlohmann::json drag = State()["guide"];
    ASSERT_TRUE(drag.contains("drag"));
    // The drag runs from slot 0 at (-235, 345) to slot 1 at (0, 345); the distances measured below
    // use the same two points.
    EXPECT_EQ(drag["drag"]["from"], nlohmann::json::parse("[-235.0,345.0]"));
    EXPECT_EQ(drag["drag"]["to"], nlohmann::json::parse("[0.0,345.0]"));
    // Over one drag the fingertip goes from the train to its partner, the train's picture with it.
    float nearFrom = 1e9f;
    float nearTo = 1e9f;
    bool carried = false;
    // Watching one full period covers both ends of the movement, wherever in its cycle the hand is
    // at the start.
    for (int i = 0; i < FirstSteps::cDragPeriod; ++i) {
        Frames(1);
        if (!HandShown()) {
            continue;
        }
        const engine::Image& hand = *Steps().Hand();
        const engine::Vec3 at = hand.Transform().WorldPosition();
        const float scale = hand.Transform().LocalScale().x;
        // The fingertip is an offset within the hand's picture, so it is scaled with the hand
        // before being added to its position.
        const engine::Vec2 tip{at.x + FirstSteps::cFingertip.x * scale, at.y + FirstSteps::cFingertip.y * scale};
        // Keeps the closest approach to the start; tip.x + 235 is the distance from x = -235.
        nearFrom = std::min(nearFrom, std::hypot(tip.x + 235.0f, tip.y - 345.0f));
        nearTo = std::min(nearTo, std::hypot(tip.x, tip.y - 345.0f));
        carried = carried || Steps().Ghost()->Object().IsActiveInHierarchy();
    }
    EXPECT_LT(nearFrom, 1.0f);
    EXPECT_LT(nearTo, 1.0f);
    EXPECT_TRUE(carried);

    // The player's own finger on a train: the hand steps aside.
    Play("down -235 345\nframes 2");
    EXPECT_TRUE(State()["guide"].is_null());
    EXPECT_FALSE(HandShown());
    Play("up -235 345\nframes 30");
    EXPECT_FALSE(State()["guide"].is_null()) << "back when the train is put down";

    // A window over the main screen: no hand, not even beside it.
    Play("press ShopOpen\nframes 20");
    state = State();
    ASSERT_EQ(state["sceneState"], "Shop");
    EXPECT_TRUE(state["guide"].is_null());
    EXPECT_FALSE(HandShown());
    Play("press ShopExit\nframes 20");
    EXPECT_FALSE(State()["guide"].is_null());
}

TEST_F(FirstStepsTest, TheIdleHintKeepsQuietWhileTheHandTeaches) {
    PlayGreeting();
    // Waits past the hint's own time, so its absence shows that it is held back and not merely
    // that it is not due yet.
    Frames(TrainManager::cInfoUpToTime + 60);
    EXPECT_EQ(Yard().Hint(), nullptr) << "one hand at a time";
    EXPECT_TRUE(State()["hint"].is_null());
    EXPECT_FALSE(State()["guide"].is_null());
}

TEST_F(FirstStepsTest, AResumedGamePicksUpTheLessonsWhereThePlayerLeftThem) {
    PlayGreeting();
    // Opens both boxes, merges slot 0 into slot 1 and closes the new train's window, which leaves
    // a single level-2 train in slot 1.
    Play("tap-slot 0\nframes 40\ntap-slot 1\nframes 40\ndrag-slot 0 1\nframes 90\npress NewTrainClose\nframes 60");
    ASSERT_EQ(State()["highestTrain"], 2);
    Restart();
    Frames(5);
    nlohmann::json state = State();
    ASSERT_TRUE(state["guide"].contains("drag")) << state["guide"].dump();
    EXPECT_EQ(state["guide"]["drag"]["to"], nlohmann::json::parse("[0.0,-700.0]")) << "merged before: now the run";
    EXPECT_EQ(state["slots"][2], nullptr) << "no second gift: the greeting is not played again";

    // Once a purchase is made the lessons are over, also in the next game.
    Play("drag-slot 1 start\nframes 1500");
    // The long run lets the train earn until the button can buy; until then the guide is empty.
    ASSERT_EQ(State()["guide"], nlohmann::json::parse(R"({"tap":"HomeTrainBuy"})"));
    Play("press HomeTrainBuy\nframes 5");
    EXPECT_TRUE(State()["guide"].is_null());
    // The second restart shows that the end of the lessons is saved and not just remembered by the
    // running game.
    Restart();
    Frames(5);
    EXPECT_TRUE(State()["guide"].is_null());
    EXPECT_FALSE(Steps().IsTeaching());
}

TEST_F(FirstStepsTest, AGameWithoutTheTutorialHasNoHand) {
    // SetUp has already started a game with the tutorial, so the changed flag needs a new Boot to
    // take effect.
    mWithTutorial = false;
    Boot();
    Frames(60);
    EXPECT_TRUE(State()["guide"].is_null());
    EXPECT_FALSE(Steps().IsTeaching());
    EXPECT_FALSE(Yard().IsIdleHintHeld());
}

} // namespace
