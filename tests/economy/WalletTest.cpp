/*
 * Checks how coins, medals, offline income, backgrounds and automatic boxes change in a running
 * game. The wallet fixture plays one frame before each of its tests, and the box tests count their
 * frames from there. The offline amount is a static calculation and needs no game, while the frame
 * rate test uses the plain fixture because its override has to be in place before the first frame.
 */
#include "economy/GameManager.h"
#include "economy/UserData.h"
#include "engine/Image.h"
#include "support/GameFixture.h"
#include "yard/Train.h"
#include "yard/TrainManager.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr std::uint64_t cMax = std::numeric_limits<std::uint64_t>::max();

class WalletTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // This frame counts: 1 + 1798 + 1 makes the global frame 1800 that the box tests wait for.
        Frames(1);
    }
    GameManager& Wallet() { return *GameManager::Instance(); }
    UserData& User() { return *UserData::Instance(); }
};

TEST_F(WalletTest, CoinsAndMedalsChangeOnlyThroughTheWallet) {
    EXPECT_EQ(Wallet().AddCoin(100), 100u);
    EXPECT_EQ(User().Coin(), 100u);
    EXPECT_EQ(User().TotalProfit(), 100u);
    EXPECT_EQ(Wallet().SubCoin(40), 0u);
    EXPECT_EQ(User().Coin(), 60u);
    EXPECT_EQ(User().TotalProfit(), 100u) << "spending leaves the total income alone";

    EXPECT_EQ(Wallet().AddMedal(10), 10);
    // The amount is signed, and a negative one is what takes medals away: -3 turns 10 into 7.
    Wallet().SubMedal(3);
    EXPECT_EQ(User().Medal(), 10) << "a positive amount changes nothing";
    Wallet().SubMedal(-3);
    EXPECT_EQ(User().Medal(), 7);
}

TEST_F(WalletTest, HugeIncomesSaturateInsteadOfWrapping) {
    User().SetCoin(cMax - 5);
    User().AddTotalProfit(cMax - 5);
    // Just 5 more would fit, so the balance stops at the maximum, yet the call returns the 100 it
    // was given.
    EXPECT_EQ(Wallet().AddCoin(100), 100u);
    EXPECT_EQ(User().Coin(), cMax);
    EXPECT_EQ(User().TotalProfit(), cMax);
    EXPECT_EQ(Wallet().AddCoin(cMax), cMax);
    EXPECT_EQ(User().Coin(), cMax);

    Wallet().SubCoin(cMax);
    EXPECT_EQ(User().Coin(), 0u);
    Wallet().SubCoin(10);
    EXPECT_EQ(User().Coin(), 0u) << "overspending never wraps to a fortune";
}

// Minutes are cut to whole ones first and the halving comes last: 7 x 35 = 245 gives 122, where
// halving the income first would give 119.
TEST(OfflineAmountTest, HalfTheLapIncomeOfEveryWholeMinuteAway) {
    using std::chrono::duration;
    const struct {
        double mSeconds;
        std::uint64_t mLapIncome;
        std::uint64_t mAmount;
    } cases[] = {
        {7.9 * 60, 35, 122},   // 7 whole minutes x 35 / 2
        {59, 1000, 0},         // under a minute
        {-3600, 1000, 0},      // the clock was set back
        {60, 1, 0},            // (1 x 1) / 2 truncates
        {600, cMax, cMax / 2}, // saturates, then halves
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GameManager::OfflineAmount(duration<double>(c.mSeconds), c.mLapIncome), c.mAmount) << c.mSeconds;
    }
}

TEST_F(WalletTest, BackgroundsFollowTheHighestLevel) {
    const struct {
        int mLevel;
        const char* mFile;
    } cases[] = {{1, "bg01"},  {7, "bg01"},  {8, "bg02"},  {14, "bg02"},
                 {15, "bg03"}, {21, "bg03"}, {22, "bg04"}, {28, "bg04"}};
    for (const auto& c : cases) {
        Wallet().SetBG(c.mLevel);
        EXPECT_EQ(Wallet().BackgroundFile(), c.mFile) << c.mLevel;
    }
    // The last level set was 28, so the picture on screen must have followed as well as the name.
    EXPECT_EQ(Engine().FindObject("BG")->GetComponent<engine::Image>()->GetSprite()->mPath, "sprites/background/bg04");
}

TEST_F(WalletTest, AnAutomaticBoxEvery1800FramesAndTheSecondOneIsRare) {
    Frames(1798);
    EXPECT_EQ(At(1), nullptr);
    Frames(1); // global frame 1800
    ASSERT_NE(At(1), nullptr);
    EXPECT_EQ(At(1)->State(), eTrainState::BOX);
    // A new game's highest train is 1, hence the box data of level 1.
    EXPECT_EQ(At(1)->ID(), UserData::Instance()->GetBoxData(1).mNormalID);
    EXPECT_EQ(Wallet().AutoBoxCount(), 1);
    Frames(1800);
    ASSERT_NE(At(2), nullptr);
    EXPECT_TRUE(At(2)->Rare());
    EXPECT_EQ(At(2)->ID(), 1);
    EXPECT_TRUE(Logged("[info] 3回目強制レア"));
}

TEST_F(WalletTest, TheRareBoxWaitsForAFreeSlot) {
    Frames(1798);
    for (int slot = 0; slot < Yard().SlotCount(); ++slot) {
        if (At(slot) == nullptr) {
            Yard().CreateTrain(2, slot, eTrainState::STOP);
        }
    }
    Frames(1); // global frame 1800: the first automatic box falls on a full yard and is lost
    // The count goes up although the box was lost; the rare one below leaves it at 1 until it is
    // placed.
    EXPECT_EQ(Wallet().AutoBoxCount(), 1);
    Frames(1800); // the rare one finds no slot either: tried again later
    EXPECT_EQ(Wallet().AutoBoxCount(), 1);
    Play("drag-slot 4 trash");
    // The script above takes 11 frames itself, so this ends on global frame 5400, the next
    // multiple of 1800.
    Frames(1800 - 11);
    EXPECT_EQ(Wallet().AutoBoxCount(), 2);
    ASSERT_NE(At(4), nullptr);
    EXPECT_TRUE(At(4)->Rare());
}

} // namespace

namespace {

using FrameRateTest = GameFixture;

TEST_F(FrameRateTest, ARateFixedOnTheCommandLineWinsOverTheGamesOwn) {
    Engine().SetFrameRateOverride(0); // --fps 0: uncapped, for measurement
    Frames(2);                        // the wallet asks for 60 on its first frame
    EXPECT_EQ(Engine().TargetFrameRate(), 0);
}

} // namespace
