/*
 * Checks the windows that show trains: the reveal of a new level, the caution before a special
 * train is merged, and the gauges of the congratulation card. Some tests open a window straight
 * through SceneManagers; others place trains in the yard and drag one slot onto another, so that
 * the merge opens it. The reveal and the merge advance by frames, which makes the frame counts
 * part of what is tested. Only one reveal is open at a time, so a test that wants another must
 * close the one before.
 */
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Slider.h"
#include "foundation/SaveData.h"
#include "support/GameFixture.h"
#include "windows/SceneManagers.h"
#include "windows/Scene_Caution.h"
#include "windows/Scene_NewTrain.h"
#include "yard/Train.h"
#include "yard/TrainManager.h"
#include "yard/TrainSynthesis.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

class RevealTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Frames(1);
    }
    engine::SceneObject* Reveal() { return Engine().FindObject("Scene_NewTrain(Clone)"); }
    // Dereferences both the window and the found part unchecked, so the reveal must be open and
    // the path must exist.
    engine::RectTransform& Part(const std::string& path) { return *Reveal()->Transform().Find(path); }
};

TEST_F(RevealTest, ANewLevelShowsTwoTrainsOfTheLevelBelowBecomingIt) {
    SceneManagers::Instance()->ReleaseTrain(7, 6);
    ASSERT_NE(Reveal(), nullptr);
    EXPECT_EQ(SceneManagers::Instance()->State(), SceneState::NewTrain);
    // Kept for the whole test: when the two trains become one, Train0 is the part that stays and
    // only its sprite changes, so the pointer remains good.
    const auto* first = Part("Panel/Stage/Train0").Object().GetComponent<engine::Image>();
    EXPECT_EQ(first->GetSprite()->mPath, "sprites/train/train061");
    EXPECT_EQ(Part("Panel/Title").Object().GetComponent<engine::Label>()->mText, "New Train!!");
    EXPECT_TRUE(Part("Panel/Info").Object().IsActiveSelf());
    EXPECT_EQ(SaveData::GetInt("newtrain7", 0), 1) << "the book marks it new";
    Frames(1);
    EXPECT_EQ(PlayedSounds().back(), "train_se07");

    auto* window = Reveal()->GetComponent<Scene_NewTrain>();
    // Frames chosen on either side of the phase changes: 15 and 16, 45 and 46, 70 and 71, 80 and
    // 81. PhaseOf needs only the frame number, so moving a boundary by one frame fails here
    // without playing the animation.
    const struct {
        int mFrame;
        Scene_NewTrain::eAnimState mPhase;
    } phases[] = {{2, Scene_NewTrain::eAnimState::OPEN},    {15, Scene_NewTrain::eAnimState::OPEN},
                  {16, Scene_NewTrain::eAnimState::VIVE},   {45, Scene_NewTrain::eAnimState::VIVE},
                  {46, Scene_NewTrain::eAnimState::STOP},   {61, Scene_NewTrain::eAnimState::CENTER},
                  {70, Scene_NewTrain::eAnimState::CENTER}, {71, Scene_NewTrain::eAnimState::UP},
                  {80, Scene_NewTrain::eAnimState::UP},     {81, Scene_NewTrain::eAnimState::END}};
    for (const auto& p : phases) {
        EXPECT_EQ(Scene_NewTrain::PhaseOf(p.mFrame), p.mPhase) << p.mFrame;
    }
    // Counts from the window's own clock, so the test lands on frame 15 however many frames have
    // already run. At time 2, for example, it runs 14 - 2 + 1 = 13 more.
    Frames(14 - window->Time() + 1); // to frame 15 of the reveal
    EXPECT_GT(Part("Panel/Stage/Train0").AnchoredPosition().x, 150.0f) << "flown apart to the right";
    EXPECT_LT(Part("Panel/Stage/Train1").AnchoredPosition().x, -150.0f);
    EXPECT_TRUE(Part("Panel/EffectBolt").Object().IsActiveSelf());
    // Stops one frame before the trains join: from 15 this runs 54 frames. Both children must
    // still be there, so that the single frame after it shows the change.
    Frames(69 - window->Time());
    EXPECT_EQ(Part("Panel/Stage").ChildCount(), 2);
    Frames(1); // frame 70: the two have become one
    EXPECT_EQ(Part("Panel/Stage").ChildCount(), 1);
    EXPECT_EQ(first->GetSprite()->mPath, "sprites/train/train071");
    EXPECT_TRUE(Part("Panel/UI").Object().IsActiveSelf());
    EXPECT_TRUE(Part("Panel/Effect").Object().IsActiveSelf());
    // From frame 70 to 85, past frame 81 where the last phase begins.
    Frames(15);
    EXPECT_EQ(window->State(), Scene_NewTrain::eState::END);
    EXPECT_NEAR(Part("Panel/Stage/Train0").LocalScale().x, 0.4f + 0.7f, 1e-4f) << "shrunk to 0.4, grown by 0.7";
}

TEST_F(RevealTest, ASpecialTrainShowsTheTargetTrainAndHidesTheBookLine) {
    // The second argument picks the trains that are shown flying together, here train 20, which
    // need not be the level just below the new one.
    SceneManagers::Instance()->ReleaseTrain(53, 20);
    EXPECT_EQ(Part("Panel/Stage/Train1").Object().GetComponent<engine::Image>()->GetSprite()->mPath,
              "sprites/train/train201");
    EXPECT_EQ(Part("Panel/Title").Object().GetComponent<engine::Label>()->mText, "Amazing Rare!");
    EXPECT_FALSE(Part("Panel/Info").Object().IsActiveSelf());
    EXPECT_FLOAT_EQ(Part("Panel/UI/SpeedGauge").Object().GetComponent<engine::Slider>()->Value(), 1.0f)
        << "train 53, the strongest train, fills the gauges";
    EXPECT_FLOAT_EQ(Part("Panel/UI/ProfitGauge").Object().GetComponent<engine::Slider>()->Value(), 1.0f);
}

TEST_F(RevealTest, TheGaugesMeasureEveryTrainAgainstTheStrongest) {
    const Scene_NewTrain::GaugeScale scale = Scene_NewTrain::GaugeScale::Of(Yard());
    // Starting at zero makes level 1 prove that it reads above nothing; from then on each level is
    // held against the one before.
    float previousSpeed = 0.0f;
    float previousProfit = 0.0f;
    for (std::int32_t id = 1; id <= TrainManager::cMaxLevel; ++id) {
        const TrainManager::TrainData* train = Yard().GetTrainData(id);
        ASSERT_NE(train, nullptr);
        const float speed = scale.Speed(train->mSpeed);
        const float profit = scale.Profit(train->mProfit);
        EXPECT_GT(speed, previousSpeed) << "level " << id << " reads faster than the level below";
        EXPECT_GT(profit, previousProfit) << "level " << id << " reads richer than the level below";
        EXPECT_LT(speed, 1.0f) << "level " << id;
        EXPECT_LT(profit, 1.0f) << "level " << id;
        previousSpeed = speed;
        previousProfit = profit;
    }
    // The special trains up to 52 are only kept below full and not compared with each other; full
    // is left to train 53.
    for (std::int32_t id = TrainManager::cSpecialID; id <= 52; ++id) {
        EXPECT_LT(scale.Profit(Yard().GetTrainData(id)->mProfit), 1.0f) << id;
        EXPECT_LT(scale.Speed(Yard().GetTrainData(id)->mSpeed), 1.0f) << id;
    }
    EXPECT_FLOAT_EQ(scale.Speed(Yard().GetTrainData(53)->mSpeed), 1.0f);
    EXPECT_FLOAT_EQ(scale.Profit(Yard().GetTrainData(53)->mProfit), 1.0f);
    const TrainManager::TrainData* first = Yard().GetTrainData(1);
    EXPECT_FLOAT_EQ(scale.Speed(first->mSpeed), Scene_NewTrain::cGaugeSliver) << "level 1 reads a sliver";
    EXPECT_FLOAT_EQ(scale.Profit(first->mProfit), Scene_NewTrain::cGaugeSliver);
    // These two inputs lie outside the catalogue's range and test the clamping: zero profit is
    // held at the sliver, and the largest 64-bit value at 1.0.
    EXPECT_FLOAT_EQ(scale.Profit(0), Scene_NewTrain::cGaugeSliver) << "nothing reads below the sliver";
    EXPECT_FLOAT_EQ(scale.Profit(UINT64_MAX), 1.0f) << "nothing reads above full";

    // The window shows the same readings: an early level is visible, a late one is not yet full.
    const struct {
        std::int32_t mNew;
        float mAtLeast;
        float mBelow;
    } reveals[] = {{2, Scene_NewTrain::cGaugeSliver, 0.2f}, {22, 0.5f, 0.95f}};
    // Each reveal has to be closed before the next release. With one still open the next would
    // only be reserved, and Part would read the gauges of the old window.
    for (const auto& reveal : reveals) {
        SCOPED_TRACE("level " + std::to_string(reveal.mNew));
        SceneManagers::Instance()->ReleaseTrain(reveal.mNew, reveal.mNew - 1);
        ASSERT_NE(Reveal(), nullptr);
        for (const char* gauge : {"Panel/UI/SpeedGauge", "Panel/UI/ProfitGauge"}) {
            const float value = Part(gauge).Object().GetComponent<engine::Slider>()->Value();
            EXPECT_GE(value, reveal.mAtLeast) << gauge;
            EXPECT_LT(value, reveal.mBelow) << gauge;
        }
        Frames(20);
        Play("press NewTrainClose\nframes 1");
        EXPECT_EQ(Reveal(), nullptr);
    }
}

TEST_F(RevealTest, ClosingTheRevealEarlyReturnsToTheMainScreen) {
    SceneManagers::Instance()->ReleaseTrain(3, 2);
    // Far short of frame 81, so the close button is pressed while the animation is still running.
    Frames(20);
    Play("press NewTrainClose");
    EXPECT_EQ(Reveal(), nullptr);
    EXPECT_EQ(SceneManagers::Instance()->State(), SceneState::Main);
}

TEST_F(RevealTest, ARevealWaitsForTheOneBeforeIt) {
    Yard().CreateTrain(1, 1, eTrainState::STOP);
    Yard().CreateTrain(1, 2, eTrainState::STOP);
    // The two level 1 trains merge into the first level 2 train, and that opens the first reveal
    // without a call to ReleaseTrain.
    Play("drag-slot 1 2\nframes 90");
    ASSERT_NE(Reveal(), nullptr);
    SceneManagers::Instance()->ReleaseTrain(3, 2);
    EXPECT_TRUE(SceneManagers::Instance()->IsSceneReserved(SceneState::NewTrain));
    // The extra frame gives the reserved reveal its chance to open after the close.
    Play("press NewTrainClose\nframes 1");
    ASSERT_NE(Reveal(), nullptr);
    // Tells the second reveal from the first: level 3 is made from two trains of level 2, while
    // the first reveal was made from level 1.
    EXPECT_EQ(Part("Panel/Stage/Train0").Object().GetComponent<engine::Image>()->GetSprite()->mPath,
              "sprites/train/train021");
}

// Each test starts with the dialog open and the merge held, so pressing an answer is its first
// step.
class CautionTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Frames(1);
        // Two trains of one level, one of them the special Golden Locomotive.
        const std::int32_t special = TrainManager::cSpecialID;
        const std::int32_t level = Yard().GetTrainData(special)->mLevel;
        Yard().CreateTrain(special, 1, eTrainState::STOP);
        Yard().CreateTrain(level, 2, eTrainState::STOP);
        Play("drag-slot 1 2\nframes 20");
        // Clears other windows out of the way; the caution stays open, as the first test asserts.
        CloseWindows();
    }
    engine::SceneObject* Dialog() { return Engine().FindObject("Scene_Caution(Clone)"); }
};

TEST_F(CautionTest, MergingASpecialTrainWaitsForTheAnswer) {
    ASSERT_NE(Dialog(), nullptr);
    ASSERT_EQ(Yard().Merges().size(), 1u);
    EXPECT_TRUE(Yard().Merges().front()->IsPaused());
    EXPECT_EQ(Yard().Merges().front()->Frame(), 15);
    // Many times the frames the merge had run before it stopped, so a pause that merely ran out
    // would show.
    Frames(100);
    EXPECT_EQ(Yard().Merges().front()->Frame(), 15) << "no answer, no merge";
    EXPECT_EQ(Dialog()->Transform().Find("Panel/Info")->Object().GetComponent<engine::Label>()->mText,
              "Do you synthesizing \nRareTrain?");
}

TEST_F(CautionTest, YesCompletesTheMerge) {
    Play("press CautionYes\nframes 20");
    EXPECT_EQ(Dialog(), nullptr);
    ASSERT_NE(At(2), nullptr);
    // The merged train stands in the slot that was dropped on, one level above the pair, and the
    // slot it was dragged from is empty.
    EXPECT_EQ(At(2)->Level(), Yard().GetTrainData(TrainManager::cSpecialID)->mLevel + 1);
    EXPECT_EQ(At(1), nullptr);
}

TEST_F(CautionTest, NoSendsBothTrainsHome) {
    // Sixty frames give the trains time to travel back, so slot 1 can be checked for both the
    // state and the place on screen. The ID shows that the special train came back as itself and
    // not as an ordinary train of its level.
    Play("press CautionNo\nframes 60");
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_TRUE(Yard().Merges().empty());
    ASSERT_NE(At(1), nullptr);
    ASSERT_NE(At(2), nullptr);
    EXPECT_EQ(At(1)->ID(), TrainManager::cSpecialID);
    EXPECT_EQ(At(1)->State(), eTrainState::STOP);
    EXPECT_NEAR(At(1)->Transform().WorldPosition().x, TrainManager::GetTrainPosition(1).x, 1.0f);
}

} // namespace

namespace {

using CoveredButtonTest = GameFixture;

TEST_F(CoveredButtonTest, StateListsOnlyTheButtonsOfTheTopmostWindow) {
    Frames(1);
    // A special train merged into a new level: the reveal opens at once, the caution over it.
    const std::int32_t special = TrainManager::cSpecialID;
    Yard().CreateTrain(special, 1, eTrainState::STOP);
    Yard().CreateTrain(Yard().GetTrainData(special)->mLevel, 2, eTrainState::STOP);
    // Unlike the caution tests, nothing is closed afterwards, so the reveal remains under the
    // dialog.
    Play("drag-slot 1 2\nframes 120");
    ASSERT_NE(Engine().FindObject("Scene_NewTrain(Clone)"), nullptr);
    ASSERT_NE(Engine().FindObject("Scene_Caution(Clone)"), nullptr);
    ASSERT_NE(Engine().FindObject("NewTrainClose"), nullptr) << "the reveal's button exists, under the caution";
    const std::string state = StateLine();
    // The pattern includes both brackets of the list, so a NewTrainClose before, between or after
    // the two names would break the match.
    EXPECT_NE(state.find(R"("buttons":["CautionYes","CautionNo"])"), std::string::npos) << state;
}

} // namespace

namespace {

using CardTest = GameFixture;

TEST_F(CardTest, TheCardsGaugesShowEveryTrainWithinTheirRange) {
    Frames(1);
    float previousSpeed = 0.0f;
    float previousProfit = 0.0f;
    std::vector<std::int32_t> ids;
    for (std::int32_t id = 1; id <= TrainManager::cMaxLevel; ++id) {
        ids.push_back(id);
    }
    // Added last, so the comparison with the previous train also requires it to read above the
    // highest ordinary level.
    ids.push_back(53); // the strongest of the catalogue
    for (const std::int32_t id : ids) {
        SCOPED_TRACE("train " + std::to_string(id));
        SceneManagers::Instance()->OmedetouTrain(id);
        engine::SceneObject* card = Engine().FindObject("Scene_OmedetouTrain(Clone)");
        ASSERT_NE(card, nullptr);
        auto reading = [&](const char* path) {
            const engine::RectTransform* gauge = card->Transform().Find(path);
            // A missing gauge reads -1, which fails the comparison with the previous value instead
            // of crashing. The normalized value is the position within the slider's own range,
            // whatever its ends are.
            return gauge != nullptr ? gauge->Object().GetComponent<engine::Slider>()->NormalizedValue() : -1.0f;
        };
        const float speed = reading("Panel/SpeedGauge");
        const float profit = reading("Panel/ProfitGauge");
        EXPECT_GT(speed, previousSpeed);
        EXPECT_GT(profit, previousProfit);
        EXPECT_LE(speed, 1.0f);
        EXPECT_LE(profit, 1.0f);
        if (id == 1) {
            EXPECT_GT(profit, 0.0f) << "the poorest train still shows on the gauge";
        }
        if (id == 53) {
            EXPECT_FLOAT_EQ(speed, 1.0f);
            EXPECT_FLOAT_EQ(profit, 1.0f);
        }
        previousSpeed = speed;
        previousProfit = profit;
        // The card must be gone before the next round, or FindObject could return the old train's
        // card.
        Play("press OmedetouClose\nframes 1");
    }
}

} // namespace
