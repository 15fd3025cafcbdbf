/*
 * Exercises the panel that turns coins into medals at 10,000 coins each. The selection can be
 * raised, lowered, or set to its least or greatest value, bounded by what the coin counter covers,
 * and Buy checks it against the counter once more. The panel also governs the yard, which is
 * paused while it is shown and runs again when it is switched off.
 */
#include "shop/MedalExchange.h"
#include "economy/GameManager.h"
#include "economy/UserData.h"
#include "engine/Label.h"
#include "shop/ShopAssets.h"
#include "support/GameFixture.h"
#include "windows/SceneManagers.h"
#include "yard/TrainManager.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Each test starts with a fresh panel placed under the interface root and already open, so the
// yard is paused from the first line of the body.
class MedalExchangeTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Frames(1);
        engine::SceneObject* object =
            Engine().Instantiate(ShopAssets::cMedalExchangeTemplate, &SceneManagers::Instance()->InterfaceRoot());
        ASSERT_NE(object, nullptr);
        mPanel = object->GetComponent<MedalExchange>();
    }
    GameManager& Wallet() { return *GameManager::Instance(); }
    // Reads the number from the label and not from the panel, so a selection that changes without
    // being redrawn is noticed.
    std::string Selection() {
        return mPanel->Object().Transform().Find("Panel/SelectMedal")->Object().GetComponent<engine::Label>()->mText;
    }
    MedalExchange* mPanel = nullptr;
};

TEST_F(MedalExchangeTest, SelectsWhatTheCounterCoversAndExchangesIt) {
    EXPECT_FALSE(Yard().IsActive()) << "the yard is paused while the panel is up";
    EXPECT_EQ(Selection(), "0");
    Wallet().SetCoin(25000);
    // 25,000 / 10,000 gives 2 whole medals. Add then stays at 2, and Buy takes 20,000 and leaves
    // 5,000.
    mPanel->Max();
    EXPECT_EQ(mPanel->SelectMedalValue(), 2);
    mPanel->Add();
    EXPECT_EQ(mPanel->SelectMedalValue(), 2);
    EXPECT_EQ(Selection(), "2");
    mPanel->Buy();
    EXPECT_EQ(Wallet().Coin(), 5000);
    EXPECT_EQ(UserData::Instance()->Medal(), 2);
    EXPECT_EQ(mPanel->SelectMedalValue(), 2) << "the selection stays";
    // The coin text is read a frame after the purchase, unlike the selection, which is redrawn
    // inside the calls.
    Frames(1);
    EXPECT_EQ(mPanel->Object().Transform().Find("Panel/YourCoin")->Object().GetComponent<engine::Label>()->mText,
              "Your coins: 5,000");

    // A second exchange of the old selection takes only what is left: nothing.
    mPanel->Buy();
    EXPECT_EQ(Wallet().Coin(), 5000);
    EXPECT_EQ(UserData::Instance()->Medal(), 2);
    EXPECT_EQ(mPanel->SelectMedalValue(), 0);
    EXPECT_EQ(Selection(), "0");

    mPanel->Off();
    EXPECT_TRUE(Yard().IsActive());
    // Off hides the panel without destroying it, which is why the same pointer can be used to open
    // it again.
    EXPECT_FALSE(mPanel->Object().IsActiveSelf());
    mPanel->Open();
    EXPECT_FALSE(Yard().IsActive()) << "showing it again pauses the yard again";
}

TEST_F(MedalExchangeTest, BelowOneMedalEverySelectionIsZero) {
    Wallet().SetCoin(9999);
    MedalExchange& panel = *mPanel;
    // The order matters: Add and Max try to go above what is covered, then Sub and Min try to go
    // below zero.
    const std::function<void()> steps[] = {[&] { panel.Add(); }, [&] { panel.Max(); }, [&] { panel.Sub(); },
                                           [&] { panel.Min(); }, [&] { panel.Sub(); }};
    for (const auto& step : steps) {
        step();
        EXPECT_EQ(panel.SelectMedalValue(), 0);
    }
    mPanel->Buy();
    EXPECT_EQ(Wallet().Coin(), 9999);
    EXPECT_EQ(UserData::Instance()->Medal(), 0);
    // Plain division would select -3 medals here, and buying those would add 30,000 coins.
    Wallet().SetCoin(-30000); // only the developer tools write the counter: nothing goes below zero
    mPanel->Max();
    EXPECT_EQ(mPanel->SelectMedalValue(), 0);
    mPanel->Buy();
    EXPECT_EQ(Wallet().Coin(), -30000);
}

TEST_F(MedalExchangeTest, TheButtonsDriveThePanel) {
    Wallet().SetCoin(42000);
    // The selection goes 1, 2, 1, then Max makes it 4, so Buy takes 40,000 of the 42,000 coins.
    Play("frames 1\npress MedalAdd\npress MedalAdd\npress MedalSub\npress MedalMax\npress MedalBuy");
    EXPECT_EQ(Wallet().Coin(), 2000);
    EXPECT_EQ(UserData::Instance()->Medal(), 4);
    Play("press MedalMin\npress MedalOff");
    EXPECT_EQ(mPanel->SelectMedalValue(), 0);
    EXPECT_TRUE(Yard().IsActive());
}

} // namespace
