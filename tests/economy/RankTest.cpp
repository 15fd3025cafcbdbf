/*
 * Plays rank-ups through the booted game, from gained experience to the windows that announce
 * them. Experience raises the rank in UserData, which pays the reward, may enlarge the yard and
 * asks SceneManagers for a window. SceneManagers opens it if the main screen is up and otherwise
 * reserves it; reserved scenes open in the order they were asked for, one at a time, when the main
 * screen returns. The window pauses the yard until it is closed, so the tests run frames past the
 * pop-up and press the close button before they look at the next one.
 */
#include "economy/UserData.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "foundation/SaveData.h"
#include "foundation/StringFormat.h"
#include "support/GameFixture.h"
#include "windows/SceneManagers.h"
#include "windows/Scene_RankUp.h"
#include "yard/TrainManager.h"

#include <gtest/gtest.h>

namespace {

class RankTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Frames(1);
    }
    UserData& User() { return *UserData::Instance(); }
    SceneManagers& Scenes() { return *SceneManagers::Instance(); }
    engine::SceneObject* Window(const std::string& name) { return Engine().FindObject(name); }
};

TEST_F(RankTest, ExactlyReachingTheThresholdRanksUpAndPaysTheReward) {
    // One point short of the threshold, so the rank must not move yet.
    User().AddExp(9);
    EXPECT_EQ(User().Rank(), 1);
    User().AddExp(1); // 10: the threshold of rank 2
    EXPECT_EQ(User().Rank(), 2);
    EXPECT_EQ(User().Coin(), User().GetUserRankupRewardData(2).mCoin);
    EXPECT_EQ(Yard().SlotCount(), User().GetNowUserData().HaveTrainNum()) << "the yard grew";
    EXPECT_EQ(Scenes().State(), SceneState::Rankup);
    EXPECT_NE(Window("Scene_RankUp(Clone)"), nullptr);
    const auto sounds = PlayedSounds();
    // The size is checked first because the next lines index from the end.
    ASSERT_GE(sounds.size(), 2u);
    EXPECT_EQ(sounds[sounds.size() - 2], "train_se11") << "the window is asked for first";
    EXPECT_EQ(sounds.back(), "train_se09") << "then the yard grows";
}

TEST_F(RankTest, SeveralRanksInOneGainAreEachPaidAndAnnouncedInOrder) {
    User().AddExp(130); // past ranks 2, 3 and 4
    EXPECT_EQ(User().Rank(), 4);
    // Each rank passed pays its own reward; rank 1 was held from the start and pays nothing. The
    // sum equals the coins because a new game starts without any.
    const std::uint64_t rewards = User().GetUserRankupRewardData(2).mCoin + User().GetUserRankupRewardData(3).mCoin +
                                  User().GetUserRankupRewardData(4).mCoin;
    EXPECT_EQ(User().Coin(), rewards);
    ASSERT_EQ(Scenes().Reserved().size(), 2u) << "the first opens at once, two wait";
    EXPECT_EQ(Scenes().Reserved()[0].mState, SceneState::Rankup);

    // Each window shows the rank current when it opens: the first one opened while the rank
    // was 2, the two reserved ones open at rank 4.
    for (const char* shown : {"2", "4", "4"}) {
        Frames(12); // the pop-up has finished
        const engine::SceneObject* open = Window("Scene_RankUp(Clone)");
        ASSERT_NE(open, nullptr) << shown;
        EXPECT_EQ(open->Transform().Find("Panel/RankBadge/RankValue")->Object().GetComponent<engine::Label>()->mText,
                  shown);
        // Closing returns to the main screen, on which the next reserved window opens during the
        // frames of the next round.
        Play("press RankUpClose");
    }
    EXPECT_EQ(Scenes().State(), SceneState::Main);
    EXPECT_EQ(Window("Scene_RankUp(Clone)"), nullptr);
    EXPECT_TRUE(Scenes().Reserved().empty());
}

TEST_F(RankTest, AtTheTopRankExperienceStillAddsUpButTheRankStays) {
    // 29 is the top rank a player can reach, although the table has an entry for 30, which the
    // next test uses.
    User().SetRank(29);
    const std::uint64_t before = User().Exp();
    User().AddExp(1000000);
    EXPECT_EQ(User().Rank(), 29);
    EXPECT_EQ(User().Exp(), before + 1000000);
    EXPECT_TRUE(Scenes().Reserved().empty());
    EXPECT_EQ(Window("Scene_RankUp(Clone)"), nullptr);
}

TEST_F(RankTest, RankingUpFrom28StopsAt29) {
    User().SetRank(28);
    // Starts right at the threshold of rank 28, so that adding the whole amount of rank 30 surely
    // passes both thresholds above in one gain.
    User().SetExp(User().GetUserDataInfo(28)->Exp());
    User().AddExp(User().GetUserDataInfo(30)->Exp()); // past the thresholds of ranks 29 and 30
    EXPECT_EQ(User().Rank(), 29);
}

TEST_F(RankTest, TheRankUpWindowLaysOutTheRewardsOfTheRank) {
    struct Case {
        std::int32_t mRank;
        std::vector<std::string> mShown; ///< reward icons in order, with their x positions below
        // Parallel to mShown: the position at index i belongs to the icon name at index i.
        std::vector<float> mX;
    };
    // Rank 2 gives a slot and coins, rank 3 a run slot and coins, rank 5 only coins.
    const Case cases[] = {{2, {"Reward1", "Reward2"}, {-150.0f, 150.0f}},
                          {3, {"Reward0", "Reward2"}, {-150.0f, 150.0f}},
                          {5, {"Reward2"}, {0.0f}}};
    for (const Case& c : cases) {
        User().SetRank(c.mRank);
        Scenes().RankUp(0, 0);
        engine::SceneObject* window = Window("Scene_RankUp(Clone)");
        ASSERT_NE(window, nullptr);
        engine::RectTransform& panel = *window->Transform().Find("Panel");
        for (int i = 0; i < 3; ++i) {
            const std::string name = "Reward" + std::to_string(i);
            // An icon in the list must be active and stand at its place; one not found must be
            // hidden. Two icons stand at -150 and 150, a single one in the middle at 0.
            const auto it = std::find(c.mShown.begin(), c.mShown.end(), name);
            engine::RectTransform* icon = panel.Find(name);
            EXPECT_EQ(icon->Object().IsActiveSelf(), it != c.mShown.end()) << c.mRank << " " << name;
            if (it != c.mShown.end()) {
                EXPECT_FLOAT_EQ(icon->AnchoredPosition().x, c.mX[static_cast<std::size_t>(it - c.mShown.begin())]);
            }
        }
        EXPECT_EQ(panel.Find("Reward2/Amount")->Object().GetComponent<engine::Label>()->mText,
                  StringFormat::FormatCoinNotFloat(User().GetUserRankupRewardData(c.mRank).mCoin))
            << "grouped as the coin counter is";
        Frames(10);
        EXPECT_EQ(panel.Find("Title")->Object().GetComponent<engine::Label>()->mText, "Rank UP!!");
        Play("press RankUpClose");
        // The window must be gone before the next round, or the next RankUp would be reserved and
        // not opened.
        ASSERT_EQ(Window("Scene_RankUp(Clone)"), nullptr);
    }
}

TEST_F(RankTest, TheWindowPopsUpInNineFramesAndPausesTheYardUntilClosed) {
    User().SetRank(2);
    Scenes().RankUp(0, 0);
    engine::RectTransform& panel = *Window("Scene_RankUp(Clone)")->Transform().Find("Panel");
    std::vector<float> scales;
    for (int i = 0; i < 9; ++i) {
        // The scale is read after each frame, so scales[0] is the value after the first step: 0.03
        // + 0.12 = 0.15. The eighth gives 0.99, and the ninth would give 1.11 but ends at 1.
        Frames(1);
        scales.push_back(panel.LocalScale().y);
    }
    EXPECT_FALSE(Yard().IsActive());
    // 0.03 at the start, 0.12 more each frame, exactly 1 on the ninth frame.
    const std::vector<float> expected = {0.15f, 0.27f, 0.39f, 0.51f, 0.63f, 0.75f, 0.87f, 0.99f, 1.0f};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(scales[i], expected[i], 1e-4f) << i;
    }
    // Exact here, where the steps allow rounding: the end value must be 1 itself, not a sum close
    // to it.
    EXPECT_EQ(panel.LocalScale().xy(), (engine::Vec2{1.0f, 1.0f})) << "the depth is not animated";
    const auto sounds = PlayedSounds();
    ASSERT_GE(sounds.size(), 2u);
    EXPECT_EQ(sounds[sounds.size() - 2], "train_se11") << "the rank-up fanfare, then the window sound";
    EXPECT_EQ(sounds.back(), "train_se05");
    Play("press RankUpClose");
    EXPECT_TRUE(Yard().IsActive());
    EXPECT_EQ(PlayedSounds().back(), "train_se06");
}

TEST_F(RankTest, AnnouncementsWaitWhileAWindowIsUpAndFollowInOrder) {
    User().SetRank(2);
    Scenes().SetState(SceneState::Shop); // any window that is not the main screen
    Scenes().RankUp(0, 0);
    Scenes().ReleaseTrain(7, 6);
    Scenes().ReleaseTrain(8, 7);
    Scenes().BGChange();
    ASSERT_EQ(Scenes().Reserved().size(), 4u);
    Frames(3);
    EXPECT_EQ(Window("Scene_RankUp(Clone)"), nullptr) << "nothing opens over another window";

    Scenes().SetMain();
    Frames(1);
    EXPECT_EQ(Scenes().State(), SceneState::Rankup);
    // Lets the nine-frame pop-up finish before the close button is pressed.
    Frames(10);
    Play("press RankUpClose");
    Frames(1);
    EXPECT_EQ(Scenes().State(), SceneState::NewTrain);
    EXPECT_EQ(Yard().GetTrainData(7)->mTrainNameEng, Window("Scene_NewTrain(Clone)")
                                                         ->Transform()
                                                         .Find("Panel/UI/Name")
                                                         ->Object()
                                                         .GetComponent<engine::Label>()
                                                         ->mText);
    Play("press NewTrainClose");
    Frames(1);
    // The second reveal shows its own train, not the first one's.
    EXPECT_EQ(Yard().GetTrainData(8)->mTrainNameEng, Window("Scene_NewTrain(Clone)")
                                                         ->Transform()
                                                         .Find("Panel/UI/Name")
                                                         ->Object()
                                                         .GetComponent<engine::Label>()
                                                         ->mText);
    Play("press NewTrainClose");
    Frames(1);
    // Last the stage cut-in, which hands the main screen back when it removes itself.
    EXPECT_EQ(Scenes().State(), SceneState::BGChange);
    EXPECT_NE(Window("cutin(Clone)"), nullptr);
    EXPECT_TRUE(Scenes().Reserved().empty());
    // Long enough for the cut-in to play out and remove itself without a press.
    Frames(130);
    EXPECT_EQ(Window("cutin(Clone)"), nullptr);
    EXPECT_EQ(Scenes().State(), SceneState::Main);
}

TEST_F(RankTest, TheStageCutInEndingReturnsToTheMainScreen) {
    User().SetRank(2);
    // Sets the state alone, without asking for a cut-in, so the test calls CutInEnded itself to
    // stand for its end.
    Scenes().SetState(SceneState::BGChange);
    Scenes().RankUp(0, 0);
    Frames(2);
    EXPECT_TRUE(Scenes().IsSceneReserved(SceneState::Rankup)) << "held back while the cut-in shows";
    Scenes().CutInEnded();
    Frames(1);
    EXPECT_EQ(Scenes().State(), SceneState::Rankup);
}

TEST_F(RankTest, TheTutorialFlagIsSavedOnce) {
    EXPECT_FALSE(Scenes().TutorialEnd());
    Scenes().Save();
    EXPECT_TRUE(Scenes().TutorialEnd());
    // The default is 0, so a 1 proves that Save wrote the value.
    EXPECT_EQ(SaveData::GetInt("mTutorial", 0), 1);
}

} // namespace
