/*
 * Checks how laps and scrap turn into coins and how the screen shows it. The lap tests send a
 * train round the track, run frames until one or more laps are done, and compare the wallet with
 * the train's lap profit. The wallet is paid at the moment of the pass; the pulse of the start
 * area, the floating amount and the coins flying to the counter go with it and are checked by
 * frame counts. Those counts assume 60 frames a second. Bin, pit and profile area are tried with
 * scripted drags and taps.
 */
#include "economy/UserData.h"
#include "engine/HitArea.h"
#include "engine/Label.h"
#include "engine/TriggerArea.h"
#include "hud/CoinFlight.h"
#include "hud/EffectAddProfit.h"
#include "hud/Effect_AddExp.h"
#include "hud/HudAssets.h"
#include "hud/UI_CoinInfo.h"
#include "support/GameFixture.h"
#include "yard/EffectManager.h"
#include "yard/Train.h"
#include "yard/TrainManager.h"
#include "yard/TrainTrash.h"
#include "yard/TriggerProfile.h"
#include "yard/TriggerProfit.h"

#include <gtest/gtest.h>

namespace {

class IncomeTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Frames(1);
    }
    std::uint64_t Coin() { return UserData::Instance()->Coin(); }
    int Count(const std::vector<std::string>& sounds, const std::string& name) {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
    }
};

TEST_F(IncomeTest, ARunningTrainIsPaidItsLapIncomeAtEveryPass) {
    Yard().CreateTrain(2, 1, eTrainState::STOP);
    Play("drag-slot 1 start");
    const Train& train = *At(1);
    const std::uint64_t perLap = train.Profit();
    ASSERT_GT(perLap, 0u);
    // CurrentSpeed() is in laps a second, so at 0.25 a lap would take 60 / 0.25 = 240 frames. The
    // 30 frames on top of three laps make up for the fraction cut off here and for the start, and
    // still end well before a fourth pass: 750 against 960.
    const int lapFrames = static_cast<int>(60.0f / train.CurrentSpeed());
    Frames(lapFrames * 3 + 30);
    EXPECT_EQ(Coin(), perLap * 3) << "one payment per lap, none when it set off";
    EXPECT_EQ(UserData::Instance()->TotalProfit(), perLap * 3);
    EXPECT_EQ(Count(PlayedSounds(), "train_se02"), 3);
}

TEST_F(IncomeTest, ABoostedTrainEarnsAFullLapTwiceAsOftenSoTwiceTheIncomeASecond) {
    Yard().CreateTrain(2, 1, eTrainState::STOP);
    Play("drag-slot 1 start");
    const Train& train = *At(1);
    const std::uint64_t normalLap = train.Profit();
    ASSERT_GT(normalLap, 0u);
    // A minute each way, measured in coins as the player sees them.
    const std::uint64_t start = Coin();
    Frames(3600);
    const std::uint64_t normalMinute = Coin() - start;
    Yard().ChangeBoost();
    EXPECT_EQ(train.Profit(), normalLap) << "a boosted lap pays in full";
    const std::uint64_t boostStart = Coin();
    Frames(3600);
    const std::uint64_t boostedMinute = Coin() - boostStart;
    // Laps fall on whole frames, so a minute holds a lap more or less either way.
    EXPECT_GE(boostedMinute + 2 * normalLap, 2 * normalMinute);
    // Two laps of slack each way, added rather than subtracted because the amounts are unsigned.
    // With a lap of 10 and a normal minute of 150, the boosted minute may bring 280 to 320.
    EXPECT_LE(boostedMinute, 2 * normalMinute + 2 * normalLap);
}

TEST_F(IncomeTest, AHeldTrainCrossesTheStartAreaUnpaidAndScrapPaysTwoLaps) {
    const std::uint64_t perLap = Yard().CreateTrain(2, 1, eTrainState::STOP)->GetComponent<Train>()->Profit();
    Yard().CreateTrain(2, 2, eTrainState::STOP); // not the yard's only best train: it goes without a question
    // One press all the way: slot 1, five frames over the start area, then the bin, where the
    // finger lifts. Had the crossing paid, the wallet would hold three laps instead of two.
    Play("down 0 345\nframes 1\nmove 0 -700\nframes 5\nmove 420 -850\nframes 5\nup 420 -850\nframes 2");
    EXPECT_EQ(At(1), nullptr) << "thrown away";
    EXPECT_EQ(Coin(), perLap * 2) << "paid for the scrap only, not for crossing the start area";
}

TEST_F(IncomeTest, TheStartAreaPulsesAndTheIncomeFloatsUp) {
    Yard().CreateTrain(2, 1, eTrainState::STOP);
    Play("drag-slot 1 start");
    const Train& train = *At(1);
    const int lapFrames = static_cast<int>(60.0f / train.CurrentSpeed());
    auto* trigger = Engine().FindObject("StartArea")->GetComponent<TriggerProfit>();
    auto& image = Engine().FindObject("StartArea")->Transform().Find("Image")->Object();
    // Stops at the first frame of the pulse. The limit of one lap keeps a pulse that never comes
    // from hanging the test; the assertion after the loop reports it.
    for (int i = 0; i < lapFrames && trigger->State() == TriggerProfit::eScaleState::NONE; ++i) {
        Frames(1);
    }
    ASSERT_EQ(trigger->State(), TriggerProfit::eScaleState::UP);
    const auto* effect = Engine().FindObject("EffectAddProfit(Clone)");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->GetComponentInChildren<engine::Label>()->mText, "+" + std::to_string(train.Profit()));
    // Colour and place are noted for the second lap, whose effect has to begin exactly like this
    // one.
    const engine::Color startColor = effect->GetComponentInChildren<engine::Label>()->mColor;
    const engine::Vec2 startAt = effect->Transform().WorldPosition().xy();
    Frames(5);
    EXPECT_GT(image.Transform().LocalScale().x, 1.1f);
    // With the five above this makes 45 frames, or 0.75 s, which is past the effect's 0.6 s (36
    // frames).
    Frames(40);
    EXPECT_EQ(trigger->State(), TriggerProfit::eScaleState::NONE);
    EXPECT_EQ(image.Transform().LocalScale().x, 1.0f);
    EXPECT_EQ(Engine().FindObject("EffectAddProfit(Clone)"), nullptr) << "gone after 0.6 s";

    // Still between laps, and pulsing again at the next.
    for (int i = 0; i < lapFrames && trigger->State() == TriggerProfit::eScaleState::NONE; ++i) {
        Frames(1);
    }
    ASSERT_EQ(trigger->State(), TriggerProfit::eScaleState::UP);
    const auto* again = Engine().FindObject("EffectAddProfit(Clone)");
    ASSERT_NE(again, nullptr) << "the second lap's income floats up too";
    const engine::Label& text = *again->GetComponentInChildren<engine::Label>();
    EXPECT_EQ(text.mText, "+" + std::to_string(train.Profit()));
    EXPECT_EQ(text.mColor.a, startColor.a) << "fading in from the start again";
    EXPECT_EQ(again->Transform().WorldPosition().xy(), startAt);
    Frames(5);
    EXPECT_GT(image.Transform().LocalScale().x, 1.1f) << "the second lap";
    Frames(40);
    EXPECT_EQ(Engine().FindObject("EffectAddProfit(Clone)"), nullptr) << "and gone after 0.6 s";
}

TEST_F(IncomeTest, FloatingEffectsFormatAndMoveAsTheyShould) {
    engine::SceneObject* text = Engine().Instantiate(HudAssets::cAddProfitTemplate, &Yard().TrainRoot());
    // 1234567 is 1,234.567K; the expected .5 shows that further digits are cut, as rounding would
    // give .6.
    text->GetComponent<EffectAddProfit>()->PlayEffect(1234567);
    EXPECT_EQ(text->GetComponentInChildren<engine::Label>()->mText, "+1,234.5K");

    engine::SceneObject* orb = Engine().Instantiate(HudAssets::cAddExpTemplate, &Yard().UILayer());
    orb->Transform().SetAnchoredPosition(engine::Vec2{100.0f, -200.0f});
    // After 25 frames the orb is 275 units left of and 535 above its start, an average of 11 and
    // 21.4 a frame. By frame 65 it must rest exactly on the target, without running past it.
    Frames(25);
    EXPECT_NEAR(orb->Transform().AnchoredPosition().x, -175.0f, 0.01f);
    EXPECT_NEAR(orb->Transform().AnchoredPosition().y, 335.0f, 0.01f);
    Frames(40);
    EXPECT_EQ(orb->Transform().AnchoredPosition().xy(), Effect_AddExp::cTarget);
}

} // namespace

namespace {

using TrackAreaTest = GameFixture;

TEST_F(TrackAreaTest, ATrashTriggerRemovesTrainsWithoutPayAndTheProfileAreaOnlyLogs) {
    Frames(1);
    engine::SceneObject& pit = Engine().CreateObject("Pit");
    pit.Transform().SetAnchoredPosition(engine::Vec2{0.0f, -300.0f});
    pit.AddComponent<engine::TriggerArea>().SetSize({120.0f, 120.0f});
    pit.AddComponent<TrainTrash>();
    engine::SceneObject& profile = Engine().CreateObject("Profile");
    profile.Transform().SetAnchoredPosition(engine::Vec2{0.0f, 600.0f});
    profile.AddComponent<engine::HitArea>().mSize = {200.0f, 100.0f};
    profile.AddComponent<TriggerProfile>();

    Yard().CreateTrain(4, 1, eTrainState::STOP);
    Play("drag 0 345 0 -300\nframes 1");
    EXPECT_EQ(At(1), nullptr) << "removed as it entered";
    EXPECT_EQ(UserData::Instance()->Coin(), 0u) << "and nothing paid";
    Play("tap 0 600");
    EXPECT_TRUE(Logged("[info] プロフィールひょうじ"));
}

TEST_F(IncomeTest, ALapsCoinsFlyToTheCounterWhichCountsUpAsTheyLand) {
    Yard().CreateTrain(2, 1, eTrainState::STOP);
    Play("drag-slot 1 start");
    const std::uint64_t perLap = At(1)->Profit();
    // Stops on the very frame of the payment, within 50 seconds at most, because the frame counts
    // below are measured from there.
    for (int i = 0; i < 3000 && Coin() == 0; ++i) {
        Frames(1);
    }
    ASSERT_EQ(Coin(), perLap) << "the wallet has the lap's coins at once";
    engine::SceneObject& layer = EffectManager::Instance()->Object();
    EXPECT_EQ(CoinFlight::InFlight(layer), 1);
    const UI_CoinInfo& counter = *UI_CoinInfo::Instance();
    EXPECT_EQ(counter.Shown(), 0u);
    // The first landing is closed in from both sides: one frame short of the flight time the
    // counter must be still, and two frames later it must have moved.
    Frames(CoinFlight::cFlightFrames - 1);
    EXPECT_EQ(counter.Shown(), 0u) << "the counter waits for the first coin";
    Frames(2);
    EXPECT_GT(counter.Shown(), 0u) << "and counts up as it lands";
    Frames(UI_CoinInfo::cRiseFrames + CoinFlight::cCoins * CoinFlight::cGapFrames);
    EXPECT_EQ(counter.Shown(), perLap);
    EXPECT_EQ(CoinFlight::InFlight(layer), 0) << "every coin has landed";

    // The next lap's coins fly and land the same way (from the flight kept since the first).
    for (int i = 0; i < 3000 && Coin() == perLap; ++i) {
        Frames(1);
    }
    ASSERT_EQ(Coin(), 2 * perLap);
    EXPECT_EQ(CoinFlight::InFlight(layer), 1);
    Frames(CoinFlight::cFlightFrames - 1);
    // The old total has to stay, neither reset to 0 nor already doubled, until the new coins
    // arrive.
    EXPECT_EQ(counter.Shown(), perLap) << "the counter waits for the second lap's first coin";
    EXPECT_EQ(CoinFlight::InFlight(layer), 1) << "its coins still in the air";
    Frames(2 + UI_CoinInfo::cRiseFrames + CoinFlight::cCoins * CoinFlight::cGapFrames);
    EXPECT_EQ(counter.Shown(), 2 * perLap);
    EXPECT_EQ(CoinFlight::InFlight(layer), 0);
}

} // namespace
