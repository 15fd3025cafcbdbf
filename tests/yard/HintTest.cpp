/*
 * Checks when an idle player is offered a hint and which two points the hand then joins. The tests
 * fill an emptied yard by id and slot, let the idle count pass its threshold with Idle(), and read
 * the hint's base and target back from the yard. An equal pair is to win over sending a train to
 * the track, and with neither move open no hint may appear. Trains are placed before Idle(), since
 * a count that runs out over an empty yard starts again.
 */
#include "engine/Label.h"
#include "support/GameFixture.h"
#include "yard/Train.h"
#include "yard/TrainInformation.h"
#include "yard/TrainManager.h"

#include <gtest/gtest.h>

namespace {

class HintTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Frames(1);
        Yard().AllDestroy(); // without the first box: the yard starts empty
    }
    void Standing(std::int32_t id, std::int32_t slot) { Yard().CreateTrain(id, slot, eTrainState::STOP); }
    /// Lets the player be idle long enough for a hint.
    void Idle() { Frames(TrainManager::cInfoUpToTime + 1); }
    const TrainInformation* Hint() { return Yard().Hint(); }
};

TEST_F(HintTest, ThePairToMergeIsSuggestedFirst) {
    // mFrom is the pair's lower slot and mTo its higher one: two trains of id 3 on slots 1 and 4
    // give a hand from 1 to 4. In the last row the 50s pair up as well, and from a lower slot than
    // the 9s.
    const struct {
        std::vector<std::pair<std::int32_t, std::int32_t>> mTrains; ///< (id, slot)
        int mFrom;
        int mTo;
    } cases[] = {
        {{{3, 1}, {3, 4}}, 1, 4},
        {{{2, 0}, {5, 1}, {5, 2}}, 1, 2},
        {{{4, 0}, {50, 1}, {9, 2}, {9, 3}, {50, 4}}, 2, 3}, // the special trains are never suggested
    };
    for (const auto& c : cases) {
        Boot();
        Frames(1);
        Yard().AllDestroy();
        for (const auto& [id, slot] : c.mTrains) {
            Standing(id, slot);
        }
        Idle();
        ASSERT_NE(Hint(), nullptr);
        EXPECT_EQ(Hint()->Base(), TrainManager::GetTrainPosition(c.mFrom));
        EXPECT_EQ(Hint()->Target(), TrainManager::GetTrainPosition(c.mTo));
    }
}

TEST_F(HintTest, WithoutAPairTheHighestTrainIsSuggestedForTheTrack) {
    Standing(7, 3);
    Standing(2, 0);
    Idle();
    ASSERT_NE(Hint(), nullptr);
    EXPECT_EQ(Hint()->Base(), TrainManager::GetTrainPosition(3));
    EXPECT_EQ(Hint()->Target().xy(), (engine::Vec2{0.0f, -700.0f})) << "the start area";
    // The hand rests, slides, rests, and is drawn 80 units below the points.
    Frames(107);
    const engine::Vec3 at = Hint()->Transform().AnchoredPosition();
    // The hand may be caught in motion, so 30 units of play are allowed: 50 to 110 units below the
    // slot passes.
    EXPECT_NEAR(at.y, TrainManager::GetTrainPosition(3).y - 80.0f, 30.0f);
}

TEST_F(HintTest, NoHintWithoutAStandingTrainAndNoneWhileEveryRunSlotIsTaken) {
    Idle();
    EXPECT_EQ(Hint(), nullptr);
    EXPECT_LT(Yard().LeaveTime(), 10) << "nothing to show: the count starts again";

    // Three different ids leave no pair to merge, so with all three running neither kind of hint
    // is possible.
    Standing(4, 1);
    Standing(6, 2);
    Standing(8, 3);
    Play("drag-slot 1 start\nframes 20\ndrag-slot 2 start");
    Idle();
    EXPECT_EQ(Hint(), nullptr);
    EXPECT_GE(Yard().LeaveTime(), TrainManager::cInfoUpToTime) << "tried again every frame";
    // Left alone for long with every slot taken (no box can land) and still nothing to show.
    Standing(10, 0);
    Standing(12, 4);
    Standing(14, 5);
    Frames(100'000);
    EXPECT_EQ(Hint(), nullptr);
    EXPECT_EQ(Yard().LeaveTime(), TrainManager::cInfoUpToTime) << "the count holds at the threshold: it cannot wrap";
}

TEST_F(HintTest, TouchingATrainRemovesTheHintButTouchingADummyDoesNot) {
    Standing(3, 1);
    Standing(3, 2);
    Standing(5, 4);
    Play("drag-slot 4 start");
    Idle();
    ASSERT_NE(Hint(), nullptr);
    Play("tap-dummy 4");
    EXPECT_NE(Hint(), nullptr);
    Play("tap-slot 1");
    EXPECT_EQ(Hint(), nullptr);
    // A null Hint() could still leave the drawn hand behind, so its object is looked up too.
    EXPECT_EQ(Engine().FindObject("Train Info"), nullptr);
}

TEST_F(HintTest, SlotLabelsShowTheLevelOfTheirTrain) {
    Standing(12, 1);
    Standing(5, 2);
    Play("drag-slot 2 start\nframes 1");
    auto label = [&](int slot) { return Yard().ZabutonAt(slot)->Transform().Find("LevelPlate"); };
    EXPECT_TRUE(label(1)->Object().IsActiveSelf());
    EXPECT_EQ(label(1)->Find("Level")->Object().GetComponent<engine::Label>()->mText, "12");
    EXPECT_TRUE(label(2)->Object().IsActiveSelf()) << "a running train's slot keeps its label";
    EXPECT_FALSE(label(0)->Object().IsActiveSelf());
}

} // namespace
