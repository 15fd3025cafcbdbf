// A lucky merge pays a large experience bonus. Played through the game: the player's rank may rise by a few,
// and the rank-up windows wait behind the special train's reveal.

#include "economy/UserData.h"
#include "foundation/SaveData.h"
#include "support/GameFixture.h"
#include "windows/SceneManagers.h"
#include "yard/Train.h"
#include "yard/TrainManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

class LuckyMergeTest : public GameFixture {
protected:
    static constexpr std::int32_t cStartRank = 5;
    static constexpr std::uint64_t cStartExp = 190; ///< just reached rank 5
    static constexpr std::uint64_t cFirstSpecialBonus = 20000;

    void SetUp() override {
        // A player at rank 5 who has made 50 level-3 trains, so a dropped level-6 train may make the first special.
        BootWithSave([] {
            SaveData::SetList("trainID", std::vector<std::int32_t>{3});
            SaveData::SetList("trainCount", std::vector<std::int32_t>{50});
            SaveData::SetInt("mRank", cStartRank);
            SaveData::SetString("mExp", std::to_string(cStartExp));
        });
        Frames(1);
    }
    UserData& User() { return *UserData::Instance(); }
};

TEST_F(LuckyMergeTest, ALuckyLevel6MergeAtRank5RaisesTheRankByAFewAtMost) {
    ASSERT_EQ(User().Rank(), cStartRank);
    for (int attempt = 0; attempt < 300; ++attempt) {
        // Every attempt starts from the same record; a plain merge only pays a few points.
        User().SetRank(cStartRank);
        User().SetExp(cStartExp);
        Yard().CreateTrain(6, 1, eTrainState::STOP);
        Yard().CreateTrain(6, 2, eTrainState::STOP);
        Play("drag-slot 1 2\nframes 90");
        ASSERT_NE(At(2), nullptr);
        if (At(2)->ID() != TrainManager::cSpecialID) {
            CloseWindows();
            Yard().DebugResetHighest();
            Scrap(2);
            Frames(4);
            continue;
        }
        const std::uint64_t level = static_cast<std::uint64_t>(At(2)->Level());
        EXPECT_EQ(User().Exp(), cStartExp + cFirstSpecialBonus + level * (At(2)->Rare() ? 5 : 1))
            << "the bonus and the result's level are paid";
        EXPECT_GT(User().Rank(), cStartRank) << "a special merge is a moment to remember";
        EXPECT_LE(User().Rank(), cStartRank + 3) << "but it does not skip a chapter of the game";
        const SceneManagers& scenes = *SceneManagers::Instance();
        EXPECT_EQ(scenes.State(), SceneState::NewTrain) << "the special's reveal is up";
        EXPECT_EQ(scenes.Reserved().size(), static_cast<std::size_t>(User().Rank() - cStartRank))
            << "one rank-up window waits for each rank";
        EXPECT_LE(scenes.Reserved().size(), 3u);
        return;
    }
    FAIL() << "no special train in 300 merges";
}

TEST_F(LuckyMergeTest, TheStrongestSpecialIsAFinalPrizeThatNeverMerges) {
    const std::int32_t strongest = 53;
    ASSERT_EQ(Yard().GetTrainData(strongest)->mLevel, TrainManager::cMaxLevel);
    Yard().CreateTrain(strongest, 1, eTrainState::STOP);
    Yard().CreateTrain(TrainManager::cMaxLevel, 2, eTrainState::STOP);
    Play("drag-slot 1 2\nframes 30");
    EXPECT_TRUE(Yard().Merges().empty()) << "nothing merges at the top level, so no question is asked either";
    EXPECT_EQ(Engine().FindObject("Scene_Caution(Clone)"), nullptr);
    ASSERT_NE(At(1), nullptr);
    ASSERT_NE(At(2), nullptr);
    EXPECT_EQ(At(1)->ID() + At(2)->ID(), strongest + TrainManager::cMaxLevel) << "both trains are kept";
}

} // namespace
