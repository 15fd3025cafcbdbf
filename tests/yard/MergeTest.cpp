/*
 * Drives merges of two equal trains through the running game and checks them frame by frame. The
 * tests place standing trains, replay a drag with Play, step time with Frames and then read the
 * yard, its list of merges and its counters. A merge starts on release, swaps in the result at its
 * frame 30 and leaves the list at frame 85; the frame counts below are built on those marks.
 * Random results are checked over many draws or by repeating until one turns up.
 */
#include "economy/UserData.h"
#include "foundation/SaveData.h"
#include "support/GameFixture.h"
#include "yard/Train.h"
#include "yard/TrainManager.h"
#include "yard/TrainSynthesis.h"

#include <gtest/gtest.h>

namespace {

class MergeTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Frames(1);
    }
    // Sets the rarity after creation, so the test decides it whatever the creation gave. Slot 0
    // already holds a new game's first box, so trains are placed from slot 1 on.
    Train& Standing(std::int32_t id, std::int32_t slot, bool rare = false) {
        engine::SceneObject* object = Yard().CreateTrain(id, slot, eTrainState::STOP);
        Train& train = *object->GetComponent<Train>();
        train.SetRare(rare);
        train.ChangeState(eTrainState::STOP);
        return train;
    }
};

TEST_F(MergeTest, TwoLevelOneTrainsBecomeOneLevelTwoOnTheTargetsSlot) {
    Standing(1, 1);
    Standing(1, 2);
    Play("drag-slot 1 2");
    ASSERT_EQ(Yard().Merges().size(), 1u);
    // Refers to the merge in the yard's own list, which is gone at frame 85; the last read through
    // it is at frame 30.
    const TrainSynthesis& merge = *Yard().Merges().front();
    EXPECT_EQ(merge.Frame(), 2) << "started by the release and advanced in the same frame";
    EXPECT_EQ(At(1)->State(), eTrainState::GOSEI);
    EXPECT_EQ(At(2)->State(), eTrainState::GOSEI);
    EXPECT_EQ(Yard().HighestTrain(), 2) << "raised when the merge starts";
    Frames(27);
    EXPECT_EQ(merge.Frame(), 29);
    EXPECT_EQ(At(2)->ID(), 1);
    Frames(1); // merge frame 30: the swap
    EXPECT_EQ(At(1), nullptr) << "the dropped train's slot is freed";
    ASSERT_NE(At(2), nullptr);
    EXPECT_EQ(At(2)->ID(), 2);
    EXPECT_EQ(At(2)->State(), eTrainState::STOP);
    EXPECT_EQ(PlayedSounds().back(), "train_se04");
    EXPECT_EQ(merge.ExpResult(), 4u) << "level 2, doubled for a new highest train";
    EXPECT_EQ(Yard().GetTrainTotalCount(2), 1);
    Frames(10);
    EXPECT_NEAR(At(2)->Transform().LocalScale().x, 1.3f, 1e-4f) << "the result pops";
    Frames(10);
    EXPECT_NEAR(At(2)->Transform().LocalScale().x, 1.0f, 1e-4f);
    // The merge stands at frame 50 here, and 50 + 34 = 84 is the last frame on which it is still
    // listed.
    Frames(34);
    EXPECT_EQ(Yard().Merges().size(), 1u);
    Frames(1); // frame 85
    EXPECT_TRUE(Yard().Merges().empty());
}

TEST_F(MergeTest, TopLevelTrainsDoNotMergeAndOtherLevelsSwap) {
    Standing(28, 1);
    Standing(28, 2);
    Play("drag-slot 1 2");
    EXPECT_TRUE(Yard().Merges().empty());
    // The line is logged although no merge begins, so it cannot serve as a sign of one.
    EXPECT_TRUE(Logged("[info] 合成"));
    EXPECT_EQ(At(1)->ID(), 28);
    EXPECT_EQ(At(2)->ID(), 28);

    Standing(4, 3);
    Play("drag-slot 3 1\nframes 60");
    EXPECT_TRUE(Yard().Merges().empty());
    EXPECT_EQ(At(1)->ID(), 4) << "dropped on a train of another level: swapped";
    EXPECT_EQ(At(3)->ID(), 28);
}

TEST_F(MergeTest, Level27MakesTheTopTrainAndRaisesTheHighest) {
    Standing(27, 3);
    Standing(27, 4);
    // The drag leaves the merge at frame 2, so 30 more frames carry it past the swap at frame 30.
    Play("drag-slot 3 4\nframes 30");
    EXPECT_EQ(At(4)->ID(), 28);
    EXPECT_EQ(Yard().HighestTrain(), 28);
}

TEST_F(MergeTest, ARareResultGrantsFourTimesItsLevelAtOnce) {
    UserData::Instance()->SetRank(20);
    bool sawRare = false;
    // With a chance of 1 - 0.95^4 = 0.185 a try, 60 misses in a row come about once in 200,000
    // runs.
    for (int attempt = 0; attempt < 60 && !sawRare; ++attempt) {
        Standing(2, 1);
        Standing(2, 2);
        // 90 frames take the merge past its end at 85, so its windows can be closed and slot 2
        // emptied for the next pair.
        Play("drag-slot 1 2\nframes 90");
        CloseWindows();
        sawRare = At(2)->Rare();
        if (sawRare) {
            EXPECT_EQ(Yard().GetRareTrainCount(3), 1);
        }
        Scrap(2);
    }
    EXPECT_TRUE(sawRare) << "at rank 20 a level-3 result is rare about one time in five";
}

TEST_F(MergeTest, MergesRunSideBySideAndFinishInTheOrderTheyStarted) {
    // Levels below the highest reached: no reveal window comes between the two drags.
    BootWithSave([] {
        SaveData::SetInt("mHighestTrain", 10);
        for (const char* key : {"haveTrainID", "haveTrainState", "haveTrainPosition"}) {
            SaveData::SetList(key, std::vector<std::int32_t>{}); // a saved yard with no trains
        }
    });
    Frames(1);
    Standing(3, 1);
    Standing(3, 2);
    Standing(5, 4);
    Standing(5, 5);
    Play("drag-slot 1 2");
    Play("drag-slot 4 5");
    ASSERT_EQ(Yard().Merges().size(), 2u);
    // Taken while both merges are listed. They stand at frames 13 and 2, so 72 more frames end the
    // first and bring the second to 74, and another 11 end that one.
    const int gap = Yard().Merges()[0]->Frame() - Yard().Merges()[1]->Frame();
    EXPECT_EQ(gap, 11) << "the second drag took 11 frames";
    Frames(85 - Yard().Merges()[0]->Frame());
    EXPECT_EQ(Yard().Merges().size(), 1u);
    Frames(gap);
    EXPECT_TRUE(Yard().Merges().empty());
    EXPECT_EQ(At(2)->ID(), 4);
    EXPECT_EQ(At(5)->ID(), 6);
    EXPECT_EQ(Yard().HighestTrain(), 10);
}

class SpecialMergeTest : public GameFixture {
protected:
    void SetUp() override {} // each test boots with its own saved counters
    // Saves a single counter and boots on it. The two lists belong together entry by entry, and
    // the folder is chosen first so that the save lands in the test's own folder.
    void BootWithCounts(std::int32_t level3Count) {
        SaveData::UseFolder(DataFolder());
        SaveData::SetList("trainID", std::vector<std::int32_t>{3});
        SaveData::SetList("trainCount", std::vector<std::int32_t>{level3Count});
        ASSERT_TRUE(SaveData::Save());
        Boot();
        Frames(1);
    }
    // Asks Check for a result on a fresh merge each time, without playing it, and returns the
    // share that came out as train 50, from 0 to 1. The number of draws must be above zero.
    double ShareOfSpecials(int draws) {
        engine::SceneObject* object = Yard().CreateTrain(6, 1, eTrainState::STOP);
        const Train& dropped = *object->GetComponent<Train>();
        int specials = 0;
        for (int i = 0; i < draws; ++i) {
            TrainSynthesis merge;
            const std::int32_t result = merge.Check(dropped);
            EXPECT_TRUE(result == 7 || result == 50) << result;
            if (result == 50) {
                ++specials;
                EXPECT_EQ(merge.ExpResult(), 20000u);
            }
        }
        return static_cast<double>(specials) / draws;
    }
};

TEST_F(SpecialMergeTest, Level6MakesTheFirstSpecialTrainOnlyAfter50Level3Trains) {
    BootWithCounts(49);
    EXPECT_EQ(ShareOfSpecials(500), 0.0);
    BootWithCounts(50);
    // 3000 draws give about 180 specials; the margin accepts 135 to 225, some 3.5 standard
    // deviations either way.
    EXPECT_NEAR(ShareOfSpecials(3000), 0.06, 0.015);
    EXPECT_TRUE(Logged("[info] スケバン誕生"));
}

TEST_F(SpecialMergeTest, ASpecialResultNeverRaisesTheHighestTrain) {
    BootWithCounts(50);
    // At 6 in 100 a try, 200 merges without a special come about four times in a million runs.
    for (int attempt = 0; attempt < 200; ++attempt) {
        Yard().CreateTrain(6, 1, eTrainState::STOP);
        Yard().CreateTrain(6, 2, eTrainState::STOP);
        Play("drag-slot 1 2\nframes 90");
        CloseWindows();
        if (At(2)->ID() == 50) {
            EXPECT_EQ(Yard().HighestTrain(), 1);
            return;
        }
        EXPECT_EQ(Yard().HighestTrain(), 7);
        // An ordinary result has raised the highest to 7; without the reset the check for 1 could
        // not hold on a later try.
        Yard().DebugResetHighest();
        Scrap(2);
    }
    FAIL() << "no special train in 200 merges";
}

} // namespace
