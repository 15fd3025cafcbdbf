/*
 * Plays the yard as a player would and checks its rules: where trains and boxes land, how boxes
 * open, what each kind of drop does and how many trains may run. Scripts given to Play are
 * replayed against a booted game, Frames lets falls, glides and laps take their time, and At shows
 * which train a slot holds. Slot 0 starts with a new game's box, so the tests add their trains
 * from slot 1 on. The limits for slots and running trains come from the user's rank.
 */
#include "economy/UserData.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/RenderList.h"
#include "support/GameFixture.h"
#include "yard/Arrows.h"
#include "yard/Train.h"
#include "yard/TrainDummy.h"
#include "yard/TrainManager.h"

#include <gtest/gtest.h>

namespace {

class YardTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Frames(1); // the yard builds itself on its first frame
    }
    /// A standing train of `id` placed on `slot`.
    Train& Standing(std::int32_t id, std::int32_t slot) {
        engine::SceneObject* object = Yard().CreateTrain(id, slot, eTrainState::STOP);
        EXPECT_NE(object, nullptr);
        return *object->GetComponent<Train>();
    }
    // Puts level 1 trains on the empty slots only, so trains a test placed earlier keep theirs.
    // The slot count is read from the yard, since it depends on the rank.
    void FillYard() {
        for (int slot = 0; slot < Yard().SlotCount(); ++slot) {
            if (At(slot) == nullptr) {
                Standing(1, slot);
            }
        }
    }
};

TEST_F(YardTest, ANewGameHasOneLevelOneBoxOnSlotZeroAndNothingCounted) {
    EXPECT_EQ(Yard().SlotCount(), UserData::Instance()->GetNowUserData().HaveTrainNum());
    ASSERT_NE(At(0), nullptr);
    EXPECT_EQ(At(0)->ID(), 1);
    EXPECT_EQ(At(0)->State(), eTrainState::BOX);
    for (int slot = 1; slot < Yard().SlotCount(); ++slot) {
        EXPECT_EQ(At(slot), nullptr);
    }
    EXPECT_EQ(Yard().HighestTrain(), 1);
    EXPECT_EQ(Yard().GetTrainTotalCount(1), 0) << "the first box is made before counting starts";
    EXPECT_EQ(Yard().GetTrainData(28)->mLevel, 28);
    // Ordinary levels end at 28 and the special trains have higher numbers, up to 53; 29 falls in
    // the gap and has no entry.
    EXPECT_EQ(Yard().GetTrainData(29), nullptr);
    EXPECT_NE(Yard().GetTrainData(53), nullptr);
}

// Needs no booted game, as the position follows from the slot number alone: x = -235 + 235 * (slot
// % 3) and y = 345 - 215 * (slot / 3). Slot 14 is column 2 of row 4, so x is 235 and y is 345 -
// 860 = -515.
TEST(SlotGeometryTest, ThreeColumnsAndRowsGoingDown) {
    const struct {
        int mSlot;
        float mX;
        float mY;
    } cases[] = {{0, -235, 345}, {2, 235, 345}, {4, 0, 130}, {5, 235, 130}, {6, -235, -85}, {14, 235, -515}};
    for (const auto& c : cases) {
        const engine::Vec3 home = TrainManager::GetTrainPosition(c.mSlot);
        EXPECT_EQ(home, (engine::Vec3{c.mX, c.mY, 0})) << "slot " << c.mSlot;
    }
}

TEST_F(YardTest, ABoxLeftAloneRocksAfter600FramesAndOpensThirtyLater) {
    Frames(14);
    EXPECT_TRUE(PlayedSounds().empty());
    Frames(1);
    EXPECT_EQ(PlayedSounds(), (std::vector<std::string>{"train_se15"})) << "the box rattles on its 15th frame";
    // 15 frames have been played here, and 584 more make 599, on which the box is still shut. The
    // 600th starts the rocking and the 630th opens it.
    Frames(600 - 16);
    EXPECT_EQ(At(0)->State(), eTrainState::BOX);
    Frames(1);
    EXPECT_EQ(At(0)->State(), eTrainState::BOX_CLEAR);
    Frames(29);
    EXPECT_EQ(At(0)->State(), eTrainState::BOX_CLEAR);
    Frames(1);
    EXPECT_EQ(At(0)->State(), eTrainState::STOP);
    EXPECT_EQ(PlayedSounds().back(), "train_se03");
    EXPECT_EQ(At(0)->Transform().LocalRotation(), 0.0f);
}

TEST_F(YardTest, TouchingABoxStartsItsOpeningAtOnce) {
    Frames(60); // let it land
    Play("tap-slot 0");
    EXPECT_EQ(At(0)->State(), eTrainState::BOX_CLEAR);
    // One frame fewer than the thirty of an opening, because the first has already gone by when
    // Play returns from the tap.
    Frames(29);
    EXPECT_EQ(At(0)->State(), eTrainState::STOP);
    EXPECT_EQ(At(0)->GetSprite(eTrainState::STOP, false)->mPath, "sprites/train/train011");
}

TEST_F(YardTest, ABoxFallsOntoItsSlotAndBouncesToRest) {
    const engine::Vec3 home = TrainManager::GetTrainPosition(0);
    EXPECT_GT(At(0)->Transform().WorldPosition().y, home.y + 500.0f);
    float highestBounce = 0.0f;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        // Passes 0 to 33 are the 34 frames of the fall. Counting them would take the height the
        // box drops from, over 500, for a bounce.
        if (i > 33) { // after the 34 frames of the fall
            highestBounce = std::max(highestBounce, At(0)->Transform().AnchoredPosition().y - home.y);
        }
    }
    EXPECT_NEAR(highestBounce, 16.0f, 0.5f);
    EXPECT_FLOAT_EQ(At(0)->Transform().AnchoredPosition().y, home.y);
}

TEST_F(YardTest, CreationTakesTheLowestFreeSlotAndAFullYardGivesNothing) {
    Standing(2, 2);
    // Slot 0 holds the box and slot 2 was just filled, which leaves 1 as the lowest free slot. The
    // train is counted on creation, although it is still in its box.
    engine::SceneObject* created = Yard().CreateTrain(3, eTrainState::BOX_SHOP);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->GetComponent<Train>()->Key(), 1);
    EXPECT_EQ(Yard().GetTrainTotalCount(3), 1);
    FillYard();
    EXPECT_EQ(Yard().CreateTrain(1, eTrainState::BOX), nullptr);
    EXPECT_EQ(Yard().CreateTrain(1, eTrainState::BOX_SHOP), nullptr);
    EXPECT_TRUE(Yard().WaitingBoxes().empty()) << "only bonus boxes wait for a slot";
    EXPECT_EQ(Yard().CreateTrain(1, -1, eTrainState::STOP), nullptr);
}

TEST_F(YardTest, BonusBoxesWaitForAFreeSlotAndArriveInOrderAsSlotsFreeUp) {
    FillYard();
    for (int id : {4, 5, 6, 7}) {
        // Null means only that no slot was free now: unlike the other boxes, a bonus box is kept
        // in the waiting list.
        EXPECT_EQ(Yard().CreateTrain(id, eTrainState::BOX_BONUS), nullptr);
    }
    EXPECT_EQ(Yard().WaitingBoxes(), (std::vector<std::int32_t>{4, 5, 6, 7}));
    Frames(120);
    EXPECT_EQ(Yard().WaitingBoxes(), (std::vector<std::int32_t>{4, 5, 6, 7})) << "all four wait, in order";
    Play("drag-slot 3 trash");
    ASSERT_NE(At(3), nullptr) << "the freed slot is taken by the oldest waiting box at once";
    EXPECT_EQ(At(3)->State(), eTrainState::BOX_BONUS);
    EXPECT_EQ(At(3)->ID(), 4);
    EXPECT_EQ(Yard().WaitingBoxes(), (std::vector<std::int32_t>{5, 6, 7}));
    // Boxes go out by age and slots by when they are freed: 4 is emptied before 1, so box 5 lands
    // on 4 and box 6 on 1, although 1 is the lower slot.
    Play("drag-slot 4 trash\ndrag-slot 1 trash");
    EXPECT_EQ(At(4)->ID(), 5);
    EXPECT_EQ(At(1)->ID(), 6);
    EXPECT_EQ(Yard().WaitingBoxes(), (std::vector<std::int32_t>{7}));
}

TEST_F(YardTest, TheRarityRollDependsOnRankAndLevel) {
    // Counts how often the roll says rare over 4000 draws. A chance of 0.05 gives about 200 hits,
    // and a margin of 0.015 accepts 140 to 260, over four standard deviations either way.
    auto share = [&](std::int32_t id, std::int32_t rank) {
        UserData::Instance()->SetRank(rank);
        int rare = 0;
        constexpr int cDraws = 4000;
        for (int i = 0; i < cDraws; ++i) {
            rare += Yard().RareTrainCheck(id, false) ? 1 : 0;
        }
        return static_cast<double>(rare) / cDraws;
    };
    EXPECT_EQ(share(1, 4), 0.0) << "below rank 5 nothing is rare";
    EXPECT_EQ(share(28, 29), 0.0) << "the top level is never rolled";
    EXPECT_NEAR(share(3, 5), 0.05, 0.015);
    // Rare if at least one of four draws hits: 1 - 0.8145 = 0.1855, or about 742 of the 4000.
    EXPECT_NEAR(share(3, 20), 1.0 - 0.95 * 0.95 * 0.95 * 0.95, 0.02) << "four draws";
    EXPECT_NEAR(share(25, 20), 0.05, 0.015) << "one draw";
    // With true as the second argument the answer is yes without depending on luck.
    EXPECT_TRUE(Yard().RareTrainCheck(1, true));

    // The same seed gives the same sequence of outcomes.
    Boot("SampleScene", 99);
    Frames(1);
    UserData::Instance()->SetRank(20);
    std::vector<bool> first;
    for (int i = 0; i < 50; ++i) {
        first.push_back(Yard().RareTrainCheck(3, false));
    }
    Boot("SampleScene", 99);
    Frames(1);
    // Booting, stepping and setting the rank happen in the same order as in the first run; one
    // extra random draw in between would shift the sequence and part the two.
    UserData::Instance()->SetRank(20);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(Yard().RareTrainCheck(3, false), first[static_cast<std::size_t>(i)]);
    }
}

TEST_F(YardTest, ARareTrainIsCountedAndUsesItsOwnSprites) {
    // The bool picks the overload that finds a slot itself. Writing 1 in its place would choose
    // the other one and mean slot 1.
    engine::SceneObject* object = Yard().CreateTrain(3, true, eTrainState::STOP);
    ASSERT_NE(object, nullptr);
    const Train& train = *object->GetComponent<Train>();
    EXPECT_TRUE(train.Rare());
    EXPECT_EQ(Yard().GetRareTrainCount(3), 1);
    EXPECT_EQ(object->GetComponent<engine::Image>()->GetSprite()->mPath, "sprites/train/train031r");
    // The picture's name is built from the level in two digits, 1 for standing or 2 for running,
    // and an r for rare: level 3, running and rare gives train032r.
    EXPECT_EQ(train.GetSprite(eTrainState::RUN, true)->mPath, "sprites/train/train032r");
}

TEST_F(YardTest, DraggingToAnEmptySlotMovesAndToAStandingTrainSwaps) {
    Standing(2, 1);
    Standing(5, 4);
    // Both drops end with 40 frames because the new slot is taken at once, while the picture still
    // has to glide there.
    Play("drag-slot 1 3\nframes 40");
    ASSERT_NE(At(3), nullptr);
    EXPECT_EQ(At(1), nullptr);
    EXPECT_EQ(At(3)->ID(), 2);
    EXPECT_EQ(At(3)->Key(), 3);
    EXPECT_NEAR(At(3)->Transform().WorldPosition().x, TrainManager::GetTrainPosition(3).x, 1.0f)
        << "it glides to its new home";
    EXPECT_TRUE(Logged("[info] 移動"));

    // The levels differ, 2 against 5, so the trains change places; two of the same level would
    // start a merge instead.
    Play("drag-slot 3 4\nframes 40");
    EXPECT_EQ(At(4)->ID(), 2);
    EXPECT_EQ(At(3)->ID(), 5);
    EXPECT_EQ(At(3)->State(), eTrainState::STOP);
    EXPECT_NEAR(At(3)->Transform().WorldPosition().y, TrainManager::GetTrainPosition(3).y, 1.0f);
}

TEST_F(YardTest, DroppingOnARunningTrainsSlotOrNowhereSendsTheTrainHome) {
    Standing(2, 1);
    Standing(3, 2);
    Play("drag-slot 2 start\nframes 5\ndrag-slot 1 2\nframes 40");
    EXPECT_EQ(At(1)->ID(), 2) << "the running train keeps its slot";
    EXPECT_EQ(At(1)->State(), eTrainState::STOP);
    EXPECT_NEAR(At(1)->Transform().WorldPosition().y, TrainManager::GetTrainPosition(1).y, 1.0f);

    // Picks the train up at slot 1's home, x 0 and y 345, and lets go at y 700, where there is
    // nothing to drop it on.
    Play("drag 0 345 0 700\nframes 40");
    EXPECT_TRUE(Logged("[info] 戻る"));
    EXPECT_EQ(At(1)->ID(), 2);
}

TEST_F(YardTest, ATrainSentToTheStartAreaRunsLapsUntilItsDummyIsTouched) {
    Standing(2, 1);
    Play("drag-slot 1 start");
    Train* train = At(1);
    ASSERT_NE(train, nullptr);
    EXPECT_EQ(train->State(), eTrainState::RUN);
    EXPECT_TRUE(Logged("[info] 発進"));
    EXPECT_EQ(Yard().GetArrows().RunTrainNum(), 1);
    EXPECT_EQ(Yard().GetArrows().LabelText(), "1/2");
    ASSERT_NE(train->Dammy(), nullptr);
    // The dummy lasts only while the train runs, so this reference is read before the tap that
    // stops it.
    const engine::Image& dummy = *train->Dammy()->Object().GetComponent<engine::Image>();
    EXPECT_EQ(dummy.GetSprite()->mPath, "sprites/train/train_out") << "its place outlined, not a faded copy";
    EXPECT_EQ(dummy.mColor, engine::Color::White());
    EXPECT_EQ(train->Object().GetComponent<engine::Image>()->GetSprite()->mPath, "sprites/train/train022");
    const auto sounds = PlayedSounds();
    EXPECT_EQ(sounds.back(), "train_se01");

    // Half a lap later the train is on the far side of the track, its home unchanged.
    const float lap = 1.0f / train->CurrentSpeed();
    // CurrentSpeed is in laps a second and the game runs 60 frames a second: at 0.2 a lap takes 5
    // seconds, so half of it is 150 frames.
    Frames(static_cast<int>(lap * 60.0f / 2.0f));
    EXPECT_GT(train->Transform().WorldPosition().y, 400.0f);
    EXPECT_NEAR(train->GetAnimationTime(), 0.5f, 0.02f);

    // The dummy stays on the home slot while the train is out on the track, so touching it reaches
    // the train wherever that is.
    Play("tap-dummy 1");
    EXPECT_EQ(train->State(), eTrainState::STOP);
    EXPECT_EQ(Yard().GetArrows().RunTrainNum(), 0);
    EXPECT_EQ(train->Dammy(), nullptr);
    EXPECT_EQ(PlayedSounds().back(), "train_se14");
    // State and dummy change at once, but the way back is a glide, so position and rotation are
    // checked only after a second of play.
    Frames(60);
    EXPECT_NEAR(train->Transform().WorldPosition().y, TrainManager::GetTrainPosition(1).y, 1.0f);
    EXPECT_EQ(train->Transform().LocalRotation(), 0.0f);
}

TEST_F(YardTest, TheStartAreaTakesNoMoreTrainsThanTheRankAllows) {
    // The rest relies on a limit of exactly 2, so another value in the rank table stops the test
    // here and not at a puzzling later check.
    ASSERT_EQ(UserData::Instance()->GetNowUserData().RunTrainNum(), 2);
    Standing(2, 1);
    Standing(2, 2);
    Standing(2, 3);
    Play("drag-slot 1 start\nframes 30\ndrag-slot 2 start\nframes 30\ndrag-slot 3 start\nframes 90");
    EXPECT_EQ(At(1)->State(), eTrainState::RUN);
    EXPECT_EQ(At(2)->State(), eTrainState::RUN);
    EXPECT_EQ(At(3)->State(), eTrainState::STOP) << "with both run slots taken it goes home";
    EXPECT_EQ(Yard().GetArrows().RunTrainNum(), 2);
    EXPECT_NEAR(At(3)->Transform().WorldPosition().y, TrainManager::GetTrainPosition(3).y, 1.0f);
}

TEST_F(YardTest, AThrownAwayTrainFreesItsSlot) {
    Standing(4, 5);
    Standing(4, 2);
    // Two trains of level 4 are used so that the check on the slot cannot pass by a mix-up of
    // level: the one on slot 2 has to stay.
    Play("drag-slot 5 trash\nframes 1");
    EXPECT_EQ(At(5), nullptr);
    EXPECT_TRUE(Logged("[info] ゴミ"));
    EXPECT_EQ(Engine().FindObjectsWithTag("Train").size(), 2u) << "the box and the other level 4 are left";
}

TEST_F(YardTest, ThePausedYardIgnoresTouches) {
    Standing(2, 1);
    Yard().ChangeActive(false);
    Play("drag-slot 1 start\nframes 5");
    EXPECT_EQ(At(1)->State(), eTrainState::STOP);
    Yard().ChangeActive(true);
    // The same drag as before, so only the pause can have made the difference, and the ignored
    // touch has left nothing held.
    Play("drag-slot 1 start");
    EXPECT_EQ(At(1)->State(), eTrainState::RUN);
}

TEST_F(YardTest, RunMarkersShowTheLimitAndClimbWhileNothingRuns) {
    const Arrows& arrows = Yard().GetArrows();
    EXPECT_EQ(arrows.ArrowCount(), 2);
    EXPECT_EQ(arrows.LabelText(), "0/2");
    // The children come in order, the markers from the bottom up and then the label. The markers
    // stand 50 apart, at -60 and -10, and the label 60 above the last, at 50.
    const auto markers = Engine().FindObject("ArrowRoot")->Transform().Children();
    ASSERT_EQ(markers.size(), 3u);
    EXPECT_EQ(markers[0]->AnchoredPosition(), (engine::Vec3{-442.5f, -60.0f, 0}));
    EXPECT_EQ(markers[1]->AnchoredPosition(), (engine::Vec3{-442.5f, -10.0f, 0}));
    EXPECT_EQ(markers[2]->AnchoredPosition(), (engine::Vec3{-442.5f, 50.0f, 0})) << "the label";
    const engine::RectTransform* caption = markers[2]->Find("Caption");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->Object().GetComponent<engine::Label>()->mText, "on track") << "says what the count counts";

    // The rank is set first, because RankUpProcess fits the markers, the label and the slots to
    // the rank of that moment.
    UserData::Instance()->SetRank(3);
    Yard().RankUpProcess();
    EXPECT_EQ(Yard().GetArrows().ArrowCount(), 3);
    EXPECT_EQ(Yard().GetArrows().LabelText(), "0/3");
    EXPECT_EQ(Yard().SlotCount(), UserData::Instance()->GetNowUserData().HaveTrainNum());
}

TEST_F(YardTest, TheDropAreasAndTheirCaptionsLieWhollyOnScreen) {
    // Boots anew for each language, since the captions differ in length and one that fits in one
    // language may run off the screen in the other.
    for (const char* language : {"en", "ja"}) {
        SCOPED_TRACE(language);
        Boot("SampleScene", 7, language);
        Frames(1);
        for (const char* tag : {"StartArea", "TrushArea"}) {
            SCOPED_TRACE(tag);
            const std::vector<engine::SceneObject*> found = Engine().FindObjectsWithTag(tag);
            ASSERT_EQ(found.size(), 1u);
            const engine::RectTransform* picture = found.front()->Transform().Find("Image");
            const engine::RectTransform* caption = found.front()->Transform().Find("Caption");
            ASSERT_NE(picture, nullptr);
            ASSERT_NE(caption, nullptr);
            EXPECT_FALSE(caption->Object().GetComponent<engine::Label>()->mText.empty());
            for (const engine::Rect box : {picture->WorldRect(), caption->WorldRect()}) {
                // The origin is the middle of the screen, so its edges lie half the reference size
                // away on either side.
                EXPECT_GE(box.Left(), -engine::cReferenceWidth / 2);
                EXPECT_LE(box.Right(), engine::cReferenceWidth / 2);
                EXPECT_GE(box.Bottom(), -engine::cReferenceHeight / 2);
                EXPECT_LE(box.Top(), engine::cReferenceHeight / 2);
            }
        }
    }
}

} // namespace
