/*
 * Checks how timed buffs and permanent upgrades change what the player earns, through the
 * GameManager of a game booted for each test. Buffs are set, frames are run to count their time
 * down, and then the payment factor, the paid coins or the time left are read. GetProfitBuff
 * advances the buffs by a tick as well as returning the factor, so calling it twice gives two
 * ticks. SetUp runs one frame before a test touches the manager.
 */
#include "economy/BuffProfit.h"
#include "economy/GameManager.h"
#include "economy/UserData.h"
#include "foundation/SaveData.h"
#include "support/GameFixture.h"
#include "yard/Train.h"
#include "yard/TrainManager.h"

#include <gtest/gtest.h>

namespace {

class BuffTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Frames(1);
    }
    GameManager& Wallet() { return *GameManager::Instance(); }
};

TEST_F(BuffTest, BuffsAddUpIntoThePaymentFactor) {
    // Without a buff the factor is 1. With buffs their own factors are added, not multiplied: 2 +
    // 1.5 = 3.5, so 100 coins pay 350.
    const struct {
        bool mNormal;
        bool mBonus;
        double mFactor;
        std::uint64_t mPaid; ///< for 100 coins
        const char* mBadge;
    } cases[] = {{false, false, 1.0, 100, ""},
                 {false, true, 1.5, 150, "X1.5"},
                 {true, false, 2.0, 200, "X2"},
                 {true, true, 3.5, 350, "X3.5"}};
    for (const auto& c : cases) {
        Boot();
        Frames(1);
        if (c.mNormal) {
            Wallet().SetBuff();
        }
        if (c.mBonus) {
            Wallet().SetBuffBonus();
        }
        EXPECT_DOUBLE_EQ(Wallet().PaymentFactor(), c.mFactor);
        EXPECT_EQ(Wallet().AddCoin(100), c.mPaid);
        Frames(1);
        EXPECT_EQ(Wallet().BadgeText(), c.mBadge);
    }
}

TEST_F(BuffTest, ABuffRunsAMinuteAndCountsInTheTickItEnds) {
    Wallet().SetBuffBonus();
    Frames(30);
    Wallet().SetBuff(); // starts 30 ticks later
    ASSERT_EQ(Wallet().Buffs().size(), 2u);
    // The bonus has run 30 + 3569 = 3599 of its 3600 ticks and has 1 left; the normal buff has
    // 3600 - 3569 = 31. The call of GetProfitBuff below takes one more from both, which ends the
    // bonus and leaves 30.
    Frames(3600 - 31);
    ASSERT_EQ(Wallet().Buffs().size(), 2u);
    EXPECT_EQ(Wallet().Buffs()[0]->BuffTime(), 1);
    EXPECT_FLOAT_EQ(Wallet().GetProfitBuff(), 3.5f) << "the bonus ends in this tick but still counts";
    ASSERT_EQ(Wallet().Buffs().size(), 1u);
    EXPECT_EQ(Wallet().Buffs()[0]->BuffKind(), BuffProfit::eBuffKind::NORMAL);
    EXPECT_EQ(Wallet().Buffs()[0]->BuffTime(), 3600 - 3569 - 1) << "one tick per call, throughout";
    EXPECT_FLOAT_EQ(Wallet().GetProfitBuff(), 2.0f);
}

TEST_F(BuffTest, RenewingABuffRestartsItAndAddsNoSecondOne) {
    Wallet().SetBuff();
    // Leaves 10 ticks; renewing sets the time to 3600 and does not add to the rest.
    Frames(3590);
    Wallet().SetBuff();
    ASSERT_EQ(Wallet().Buffs().size(), 1u);
    EXPECT_EQ(Wallet().Buffs()[0]->BuffTime(), 3600);
}

TEST_F(BuffTest, UpgradesStopAtTheirTopLevel) {
    EXPECT_EQ(Wallet().AddRailState(), eRailState::ONE);
    EXPECT_EQ(Wallet().AddRailState(), eRailState::TWO);
    Wallet().SetRailState(eRailState::TEN);
    EXPECT_EQ(Wallet().AddRailState(), eRailState::TEN);
    EXPECT_EQ(Wallet().AddDisCount(), eDisCount::ONE);
    Wallet().SetDisCount(eDisCount::TEN);
    EXPECT_EQ(Wallet().AddDisCount(), eDisCount::TEN);
}

TEST_F(BuffTest, BuffsAreSavedWithTheirTimeLeft) {
    Wallet().SetBuffBonus();
    Frames(2400);
    // 3600 - 2400 = 1200, so 1199 is expected after the restart.
    const std::int32_t left = Wallet().Buffs()[0]->BuffTime();
    Restart();
    Frames(1);
    ASSERT_EQ(Wallet().Buffs().size(), 1u);
    EXPECT_EQ(Wallet().Buffs()[0]->BuffKind(), BuffProfit::eBuffKind::BONUS);
    EXPECT_EQ(Wallet().Buffs()[0]->BuffTime(), left - 1) << "restored, then one tick of the first frame";
}

TEST_F(BuffTest, TheIncomePerSecondSumsTheRunningTrainsTimesTheMultiplier) {
    Yard().CreateTrain(3, 1, eTrainState::STOP);
    Yard().CreateTrain(5, 2, eTrainState::STOP);
    Play("drag-slot 1 start\nframes 20\ndrag-slot 2 start");
    const std::uint64_t plain = Yard().GetTrainData(3)->mProfit + Yard().GetTrainData(5)->mProfit;
    EXPECT_EQ(Wallet().GetProfitAverage(), plain);
    Wallet().SetBuff();
    EXPECT_EQ(Wallet().GetProfitAverage(), plain * 2);
    Yard().ChangeBoost();
    EXPECT_EQ(Wallet().GetProfitAverage(), plain * 4) << "the double-speed boost doubles what is shown";
}

} // namespace
