/*
 * Drives the head-up display through its own setters and reads back what the player would see:
 * coin count, pulse, experience gauge, rank and income. Frames(n) advances the game, and since
 * counts and pulses move frame by frame, each expectation holds only at the frame it is written
 * for. A second suite collects the main screen's reachable buttons and checks their hit areas
 * against the screen and each other.
 */
#include "economy/GameManager.h"
#include "economy/UserData.h"
#include "engine/Button.h"
#include "engine/HitArea.h"
#include "engine/Label.h"
#include "engine/Slider.h"
#include "foundation/StringFormat.h"
#include "hud/UI_CoinInfo.h"
#include "hud/UI_LevelInfo.h"
#include "support/GameFixture.h"
#include "yard/TrainManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Both helpers dereference the singleton without a check, so call them only after SetUp has
// started the game and run its first frame.
class HudTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Frames(1);
    }
    UI_CoinInfo& Coins() { return *UI_CoinInfo::Instance(); }
    std::string CoinText() { return Coins().CoinLabel()->mText; }
};

TEST_F(HudTest, CoinsInFlightWaitForTheirLandingButNeverFreezeTheCount) {
    // A lap every 10 frames, each with its 30 frames of flight: the counter shows each lap as its
    // coins land, never a lap still in the air, and never stops for good.
    std::uint64_t wallet = 0;
    std::vector<std::uint64_t> landed; // the wallet as it was 30 frames ago
    for (int lap = 0; lap < 20; ++lap) {
        wallet += 100;
        Coins().SetCoinInfo(wallet);
        Coins().HoldRise(100, 30);
        landed.push_back(wallet);
        Frames(10);
        // By the check at the end of lap n, that lap's coins have flown 10 frames, those of lap
        // n-1 20, and those of lap n-2 the full 30. At lap 5 the wallet is 600 and landed[3] is
        // 400, so at most 400 + 100 may show. The extra 100 is slack for coins landing on this
        // very frame. Before lap 2 nothing can have landed.
        const std::uint64_t airborne = lap >= 2 ? landed[static_cast<std::size_t>(lap - 2)] : 0;
        EXPECT_LE(Coins().Shown(), airborne + 100) << "lap " << lap << ": coins still flying are not shown";
    }
    // The wallet stands at 2,000 here, so the count may trail by a few laps but not by more than
    // five.
    EXPECT_GE(Coins().Shown(), 1500u) << "the count goes on while laps keep coming";
    // Long enough for the last lap's flight, a full count-up after it and two frames to spare.
    // After that the counter must equal the wallet exactly.
    Frames(30 + UI_CoinInfo::cRiseFrames + 2);
    EXPECT_EQ(Coins().Shown(), wallet);
}

TEST_F(HudTest, ARiseCountsUpInAbout24FramesWhileTheLabelPulses) {
    Coins().SetCoinInfo(1000);
    // The first rise has to finish, or the second would start from a half-counted number and its
    // step would not be 1,000.
    Frames(40);
    ASSERT_EQ(CoinText(), "1,000");
    Coins().SetCoinInfo(25000);
    float largest = 0.0f;
    for (int frame = 1; frame <= 24; ++frame) {
        Frames(1);
        // The peak falls somewhere inside the count, so the scale is sampled on each frame and the
        // largest kept.
        largest = std::max(largest, Coins().CoinLabel()->Transform().LocalScale().x);
        if (frame == 1) {
            EXPECT_EQ(CoinText(), "2,000") << "1,000 a frame";
        }
        // 24,000 coins over 24 frames is 1,000 a frame: 1,000 + 23 x 1,000 = 24,000, one frame
        // before the end.
        if (frame == 23) {
            EXPECT_EQ(CoinText(), "24,000");
        }
    }
    EXPECT_EQ(CoinText(), "25,000");
    EXPECT_GE(largest, UI_CoinInfo::cPulsePeak);
    Frames(30);
    EXPECT_EQ(Coins().CoinLabel()->Transform().LocalScale().x, 1.0f) << "back to exactly its size";
    EXPECT_EQ(Coins().PulseState(), UI_CoinInfo::eScaleState::NONE);
}

TEST_F(HudTest, TheCoinPulseStaysInsideItsPlate) {
    engine::Label& label = *Coins().CoinLabel();
    const engine::RectTransform& plate = *label.Transform().Parent();
    ASSERT_EQ(plate.Object().Name(), "CoinPlate");
    // Taken once before the rise: the plate is the fixed frame that the pulsing label is measured
    // against.
    const engine::Rect box = plate.WorldRect();
    // A large rise shows the longest text the plate holds and pulses from its smallest size.
    Coins().SetCoinInfo(999'999'999'999ULL);
    float largest = 0.0f;
    for (int frame = 0; frame < 40; ++frame) {
        Frames(1);
        const engine::Rect pulsed = label.Transform().WorldRect();
        largest = std::max(largest, label.Transform().LocalScale().x);
        EXPECT_GE(pulsed.Left(), box.Left()) << "frame " << frame;
        EXPECT_LE(pulsed.Right(), box.Right()) << "frame " << frame;
        EXPECT_GE(pulsed.Bottom(), box.Bottom()) << "frame " << frame;
        EXPECT_LE(pulsed.Top(), box.Top()) << "frame " << frame;
    }
    // A label that did not scale at all would pass the four edge checks, so this makes sure there
    // was a pulse to contain.
    EXPECT_GT(largest, 1.05f) << "it still pulses";
}

TEST_F(HudTest, SmallRisesStepByTwoAndFallsShowAtOnce) {
    Coins().SetCoinInfo(100);
    Frames(30);
    // A rise of 10 spread over 24 frames would be less than one coin a frame, so the step is held
    // at 2: 102, 104, 106, 108 after four frames, 110 after the fifth.
    Coins().SetCoinInfo(110);
    Frames(4);
    EXPECT_EQ(CoinText(), "108");
    Frames(1);
    EXPECT_EQ(CoinText(), "110");

    Coins().SetCoinInfo(40); // a purchase
    // No frame runs between the call and this check: a fall is written to the label inside
    // SetCoinInfo itself.
    EXPECT_EQ(CoinText(), "40");
    EXPECT_EQ(Coins().PulseState(), UI_CoinInfo::eScaleState::UP);
}

TEST_F(HudTest, ARiseDuringACountRestartsFromWhatIsShown) {
    Coins().SetCoinInfo(2400);
    Frames(5); // shows 500
    ASSERT_EQ(CoinText(), "500");
    // The new rise is measured from the 500 on screen: (4,900 - 500) / 24 = 183, giving 683.
    // Measured from the earlier target of 2,400 it would be 104 a frame and show 604.
    Coins().SetCoinInfo(4900); // 4,400 to go from 500: 183 a frame
    Frames(1);
    EXPECT_EQ(CoinText(), "683");
}

TEST_F(HudTest, TheExperienceGaugeShowsTheShareOfTheRank) {
    UI_LevelInfo& level = *UI_LevelInfo::Instance();
    // The third argument is where the current rank began. The gauge shows (150 - 100) / (300 -
    // 100) = 0.25, while the label shows the plain totals.
    level.SetExpValue(150, 300, 100);
    EXPECT_EQ(level.ExpLabel()->mText, "150/300");
    EXPECT_FLOAT_EQ(level.Gauge()->Value(), 0.25f);
    level.SetRankValue(12);
    EXPECT_EQ(level.RankLabel()->mText, "12");
}

TEST_F(HudTest, TheIncomeAndMedalsAreShownInTheirFormats) {
    Yard().CreateTrain(20, 1, eTrainState::STOP);
    Play("drag-slot 1 start\nframes 2");
    // The expected text is built from the yard's own figure for level 20, so a change to the train
    // table does not break the check.
    const std::string expected = StringFormat::FormatCoin(Yard().GetTrainData(20)->mProfit) + "/sec";
    EXPECT_EQ(Coins().AverageLabel()->mText, expected);
    GameManager::Instance()->AddMedal(12);
    Frames(1);
    EXPECT_NE(StateLine().find("\"medal\":\"12\""), std::string::npos);
}

} // namespace

namespace {

using MainScreenTest = GameFixture;

TEST_F(MainScreenTest, TheMainScreensButtonsNeitherOverlapNorLeaveTheScreen) {
    Frames(1);
    const engine::Rect screen{{0.0f, 0.0f}, {engine::cReferenceWidth, engine::cReferenceHeight}};
    std::vector<std::pair<std::string, engine::Rect>> buttons;
    for (engine::SceneObject* object : Engine().Objects()) {
        // Filtering by reach leaves out buttons that a tap cannot get to. What passes must carry a
        // HitArea, since the next line dereferences it unchecked.
        if (engine::Button::ReachOf(*object).mReachable) {
            buttons.emplace_back(object->Name(), object->GetComponent<engine::HitArea>()->WorldRect());
        }
    }
    // With an empty list the loops below would check nothing and pass, so a minimum is asserted
    // first.
    ASSERT_GE(buttons.size(), 5u) << "shop, home buy, book, double speed, profile";
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const engine::Rect& a = buttons[i].second;
        // Two opposite corners are enough: the rectangles are upright, so if both lie inside the
        // screen the whole button does.
        EXPECT_TRUE(screen.Contains({a.Left(), a.Bottom()}) && screen.Contains({a.Right(), a.Top()}))
            << buttons[i].first << " leaves the screen";
        for (std::size_t j = i + 1; j < buttons.size(); ++j) {
            EXPECT_FALSE(a.Overlaps(buttons[j].second)) << buttons[i].first << " overlaps " << buttons[j].first;
        }
    }
}

} // namespace
