/*
 * Checks single trains: their income per lap, the trail and particles of a boost, the glide to a
 * new home, the dummy that marks a running train's place and the position on the track. The yard
 * makes each train standing, and where a test needs it running a replayed drag sends it off.
 * Frames are stepped only where a change needs them, which tells effects that come at once from
 * those that come a frame later.
 */
#include "yard/Train.h"
#include "engine/ParticleEmitter.h"
#include "engine/Trail.h"
#include "support/GameFixture.h"
#include "yard/TrainDummy.h"
#include "yard/TrainManager.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class TrainTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Frames(1);
    }
    Train& Make(std::int32_t id, std::int32_t slot) {
        return *Yard().CreateTrain(id, slot, eTrainState::STOP)->GetComponent<Train>();
    }
};

TEST_F(TrainTest, PerLapIncomeIsTheCatalogueIncomeOverTheBaseSpeedBoostedOrNot) {
    Train& train = Make(2, 1);
    // The 30 in the last row depends on float division: 0.1f is slightly above 0.1, so in double 3
    // / 0.1f is 29.9999996 and would truncate to 29.
    const struct {
        std::uint64_t mProfit;
        float mSpeed;
        bool mBoost;
        std::uint64_t mPerLap;
    } cases[] = {
        {100, 1.5f, false, 66}, // 66.67 truncated
        {100, 1.5f, true, 66},  // twice as fast, the same pay a lap: twice the pay a second
        {1000, 2.0f, false, 500}, {1000, 2.0f, true, 500}, {3, 0.1f, false, 30},
    };
    for (const auto& c : cases) {
        train.SetProfit(c.mProfit);
        train.SetSpeed(c.mSpeed);
        train.ChangeBoost(c.mBoost);
        EXPECT_EQ(train.Profit(), c.mPerLap) << c.mProfit << " / " << c.mSpeed << (c.mBoost ? " boosted" : "");
        // The average keeps the full income: 100 in the first row, where 66 laps' pay times 1.5
        // would give only 99.
        EXPECT_FLOAT_EQ(train.GetProfitAverage(), static_cast<float>(c.mProfit));
    }
}

TEST_F(TrainTest, TheBoostAddsATrailOnTheNextFrameAndRemovesItAtOnce) {
    Make(6, 1);
    Play("drag-slot 1 start");
    Train& train = *At(1);
    ASSERT_EQ(train.State(), eTrainState::RUN);
    const float lapRate = train.CurrentSpeed();
    Yard().ChangeBoost();
    EXPECT_FLOAT_EQ(train.CurrentSpeed(), lapRate * 2.0f);
    EXPECT_FALSE(train.HasTrail());
    Frames(1);
    ASSERT_TRUE(train.HasTrail());
    const auto* trail = train.Object().Transform().Find("TrailObj")->Object().GetComponent<engine::Trail>();
    ASSERT_NE(trail, nullptr);
    // The 6 is the train's level. At a lap rate of 0.1 the sum would be 0.7 - 0.2 + 0.042 = 0.542.
    EXPECT_NEAR(trail->mTime, 0.7f - lapRate * 2.0f + 6 * 0.007f, 1e-5f);
    EXPECT_GT(trail->mTime, 0.0f);
    const auto* particles = train.Object().Transform().Find("Particle");
    EXPECT_TRUE(particles->Object().IsActiveSelf());
    Frames(10);
    EXPECT_GT(trail->PointCount(), 3);

    // The trail goes with the boost, so its pointer is not read after this. The particle object is
    // only switched off and can still be asked.
    Yard().ChangeBoost();
    EXPECT_FALSE(train.HasTrail());
    EXPECT_FALSE(particles->Object().IsActiveSelf());
    EXPECT_FALSE(particles->Object().GetComponent<engine::ParticleEmitter>()->IsEmitting());

    // Laps without a boost, then the boost again: the trail comes back on the next frame.
    Frames(30);
    Yard().ChangeBoost();
    Frames(1);
    EXPECT_TRUE(train.HasTrail());
}

// A parked train at rest does nothing a frame, but a new home still draws it there.
TEST_F(TrainTest, AParkedTrainAtRestGlidesToANewHome) {
    Train& train = Make(2, 1);
    Frames(120);
    const engine::Vec3 home = train.BasePosition();
    EXPECT_NEAR(train.Transform().AnchoredPosition().x, home.x, 0.01f);
    // Slots 1 and 4 share the middle column, so x stays 0 and the move shows in y, from 345 to
    // 130: 215 apart.
    const engine::Vec3 next = TrainManager::GetTrainPosition(4);
    ASSERT_GT(std::fabs(next.x - home.x) + std::fabs(next.y - home.y), 100.0f);
    train.SetBasePosition(next);
    Frames(120);
    EXPECT_NEAR(train.Transform().AnchoredPosition().x, next.x, 0.01f);
    EXPECT_NEAR(train.Transform().AnchoredPosition().y, next.y, 0.01f);
}

TEST_F(TrainTest, ARunningTrainTakesItsDummyWithIt) {
    Make(3, 2);
    Play("drag-slot 2 start");
    Train& train = *At(2);
    ASSERT_EQ(train.State(), eTrainState::RUN);
    // A Ref turns empty when its object is destroyed, so it can still be tested after the train is
    // gone, where a plain pointer would dangle.
    const engine::Ref<engine::SceneObject> dummy(train.Dammy() != nullptr ? &train.Dammy()->Object() : nullptr);
    ASSERT_TRUE(dummy);
    Engine().Destroy(train.Object());
    EXPECT_FALSE(dummy) << "gone with the train, not left to be touched";
    Frames(1);
}

TEST_F(TrainTest, EveryCatalogueSpeedLeavesABoostedTrailTimeAboveZero) {
    for (std::int32_t id : {1, 10, 20, 28, 50, 51, 52, 53}) {
        const auto* data = Yard().GetTrainData(id);
        ASSERT_NE(data, nullptr) << id;
        // The same sum as in the boost test. At level 1 it stays above zero for speeds below 0.707
        // / 2 = 0.3535, and each further level allows 0.0035 more.
        EXPECT_GT(0.7f - data->mSpeed * 2.0f + static_cast<float>(data->mLevel) * 0.007f, 0.0f) << id;
    }
}

TEST_F(TrainTest, LapPositionCanBeReadAndJumpedTo) {
    Make(2, 1);
    Play("drag-slot 1 start");
    Train& train = *At(1);
    EXPECT_FLOAT_EQ(train.GetAnimationTime(), 0.0f);
    train.SetAnimationTime(0.25f);
    EXPECT_FLOAT_EQ(train.GetAnimationTime(), 0.25f);
    train.SetAnimationTime(1.5f); // out of range: ignored
    EXPECT_FLOAT_EQ(train.GetAnimationTime(), 0.25f);
    // No frame runs after the jump, so SetAnimationTime has to place the train on the track at
    // once.
    EXPECT_GT(train.Transform().WorldPosition().x, 300.0f) << "a quarter lap is on the right side of the loop";
}

} // namespace
