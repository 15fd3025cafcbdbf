/*
 * Checks what a saved game brings back: trains with their states, rarity and lap positions, the
 * counters, the wallet, and the income for time away. Each test sets up a yard, calls Restart and
 * steps one frame, on which the yard is rebuilt from the save. Values to compare are copied before
 * the restart and trains are looked up again with At afterwards, because the old objects do not
 * outlive it.
 */
#include "economy/UserData.h"
#include "engine/Image.h"
#include "foundation/SaveData.h"
#include "support/GameFixture.h"
#include "yard/Arrows.h"
#include "yard/Train.h"
#include "yard/TrainDummy.h"
#include "yard/TrainManager.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

class YardSaveTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Frames(1);
    }
    Train& Standing(std::int32_t id, std::int32_t slot) {
        return *Yard().CreateTrain(id, slot, eTrainState::STOP)->GetComponent<Train>();
    }
};

TEST_F(YardSaveTest, AnUnopenedBoxComesBackAsAStandingTrain) {
    ASSERT_EQ(At(0)->State(), eTrainState::BOX);
    Restart();
    Frames(1);
    ASSERT_NE(At(0), nullptr);
    EXPECT_EQ(At(0)->State(), eTrainState::STOP);
    EXPECT_EQ(At(0)->ID(), 1);
    EXPECT_EQ(At(0)->Transform().WorldPosition(), TrainManager::GetTrainPosition(0)) << "placed at home at once";
}

TEST_F(YardSaveTest, ARunningTrainComesBackRunningAtItsLapPosition) {
    Standing(5, 2);
    Play("drag-slot 2 start\nframes 200");
    const float lap = At(2)->GetAnimationTime();
    // Far enough from 0 that a train put back at the start of its lap would fail the check below,
    // whose margin of 0.01 also covers the frame stepped after the restart.
    ASSERT_GT(lap, 0.1f);
    Restart();
    Frames(1);
    Train* train = At(2);
    ASSERT_NE(train, nullptr);
    EXPECT_EQ(train->State(), eTrainState::RUN);
    EXPECT_NEAR(train->GetAnimationTime(), lap, 0.01f);
    EXPECT_NE(train->Dammy(), nullptr);
    EXPECT_EQ(Yard().GetArrows().RunTrainNum(), 1);
    EXPECT_EQ(Yard().GetArrows().LabelText(), "1/2");
}

TEST_F(YardSaveTest, RarityAndCountersSurviveAReloadUnchanged) {
    Yard().CreateTrain(3, true, eTrainState::STOP); // slot 1
    Standing(4, 2);
    // Both counts are taken before the restart, so a reload that counted its trains a second time
    // would show as one too many.
    const int count3 = Yard().GetTrainTotalCount(3);
    const int count4 = Yard().GetTrainTotalCount(4);
    Restart();
    UserData::Instance()->SetRank(20); // a reload must never roll rarity again
    Frames(1);
    EXPECT_TRUE(At(1)->Rare());
    EXPECT_EQ(At(1)->Object().GetComponent<engine::Image>()->GetSprite()->mPath, "sprites/train/train031r");
    EXPECT_FALSE(At(2)->Rare());
    EXPECT_EQ(Yard().GetTrainTotalCount(3), count3);
    EXPECT_EQ(Yard().GetTrainTotalCount(4), count4);
    EXPECT_EQ(Yard().GetRareTrainCount(3), 1);
}

TEST_F(YardSaveTest, ACounterSavedAtTheLargestNumberStaysThereWhenOneMoreComes) {
    BootWithSave([] {
        SaveData::SetList("trainID", std::vector<std::int32_t>{1});
        SaveData::SetList("trainCount", std::vector<std::int32_t>{std::numeric_limits<std::int32_t>::max()});
        SaveData::SetList("rareTrainCount", std::vector<std::int32_t>{std::numeric_limits<std::int32_t>::max()});
    });
    Frames(1);
    // One rare train raises both counters, and adding 1 to 2147483647 would overflow a signed
    // 32-bit number.
    Yard().CreateTrain(1, true, eTrainState::STOP);
    EXPECT_EQ(Yard().GetTrainTotalCount(1), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(Yard().GetRareTrainCount(1), std::numeric_limits<std::int32_t>::max());
}

TEST_F(YardSaveTest, AMergeInProgressComesBackAsItsTwoTrains) {
    Standing(2, 1);
    Standing(2, 2);
    // The merge stands at frame 7, well before its swap at 30, so both trains are still in their
    // slots when the game is saved.
    Play("drag-slot 1 2\nframes 5");
    ASSERT_EQ(Yard().Merges().size(), 1u);
    Restart();
    Frames(1);
    ASSERT_NE(At(1), nullptr);
    ASSERT_NE(At(2), nullptr);
    EXPECT_EQ(At(1)->ID(), 2);
    EXPECT_EQ(At(2)->ID(), 2);
    EXPECT_EQ(At(1)->State(), eTrainState::STOP);
    EXPECT_EQ(Yard().HighestTrain(), 3) << "the merge had already raised it";
}

TEST_F(YardSaveTest, TheWalletAndTheVolumesComeBack) {
    Play("frames 1799"); // the automatic box at frame 1800
    // Set last, right before the restart, so nothing played earlier can change the amount.
    UserData::Instance()->SetCoin(123456789);
    Restart();
    Frames(1);
    EXPECT_EQ(UserData::Instance()->Coin(), 123456789u);
    EXPECT_EQ(UserData::Instance()->UserName(), "NewComer");
    // The fallback of -1 differs from the expected value here and in the next check, so a key
    // missing from the save fails.
    EXPECT_EQ(SaveData::GetInt("mAutoBoxCount", -1), 1);
    EXPECT_FLOAT_EQ(SaveData::GetFloat("mVolumeBGM", -1.0f), 1.0f);
}

TEST_F(YardSaveTest, TimeAwayPaysHalfTheRunningTrainsLapIncomePerMinute) {
    Standing(4, 1);
    Standing(6, 2);
    Play("drag-slot 1 start\nframes 20\ndrag-slot 2 start\nframes 20");
    const std::uint64_t lapIncome = At(1)->Profit() + At(2)->Profit();
    Restart(7.9 * 60.0);
    Frames(1);
    // 7.9 minutes count as 7 whole ones. Multiplying before halving matters for odd incomes: with
    // 15 a lap, 7 * 15 / 2 is 52, while 7 * (15 / 2) would be 49.
    const std::uint64_t expected = 7 * lapIncome / 2;
    EXPECT_TRUE(Logged("[info] ログアウト収益 = " + std::to_string(expected)));
    EXPECT_EQ(At(1)->State(), eTrainState::RUN);

    // Back from the background after 30 s: under a minute, nothing earned.
    Play("background\nclock +30\nforeground");
    EXPECT_TRUE(Logged("[info] ログアウト収益 = 0"));
}

TEST_F(YardSaveTest, AFirstStartLogsNoOfflineIncome) {
    for (const auto& line : LogLines()) {
        EXPECT_EQ(line.find("ログアウト収益"), std::string::npos) << line;
    }
    // Also shows that the log was captured at all, since the loop above would pass on an empty
    // one.
    EXPECT_TRUE(Logged("[info] 新規ユーザー"));
}

} // namespace
