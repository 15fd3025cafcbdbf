/*
 * Checks the window that offers the income earned while the game was away, and that an offered
 * amount is paid once and not lost. Many tests open it through the scene manager with a chosen
 * amount, leave it by the take button or a rewarded video, and compare the player's coins before
 * and after. Coins are paid as the window closes: the amount itself for taking it, twice that for
 * a watched video. Other tests reach the window through restarts, pauses and clock jumps, where
 * the game works out the amount, and follow unpaid amounts across them.
 */
#include "economy/GameManager.h"
#include "economy/UserData.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "services/RewardedVideoService.h"
#include "support/GameFixture.h"
#include "windows/SceneManagers.h"
#include "windows/Scene_OfflineProfit.h"
#include "yard/Train.h"
#include "yard/TrainManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

class OfflineProfitTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Frames(1);
    }
    // Looks the window up anew on each call, so a closed window comes back as null and no stale
    // pointer is kept between steps.
    engine::SceneObject* Window() { return Engine().FindObject("Scene_OfflineProfit(Clone)"); }
    // Needs the window to be open and a label to exist at the path, as no step of the chain checks
    // for null.
    std::string Text(const std::string& path) {
        return Window()->Transform().Find(path)->Object().GetComponent<engine::Label>()->mText;
    }
    std::uint64_t Coin() { return UserData::Instance()->Coin(); }
    // Loading a video takes game frames, so frames are run until one is ready. The limit of 200
    // turns a video that never loads into a failure instead of an endless loop.
    void WaitForVideo() {
        for (int i = 0; i < 200 && !RewardedVideoService::Shared().IsLoaded(); ++i) {
            Frames(1);
        }
        ASSERT_TRUE(RewardedVideoService::Shared().IsLoaded());
    }
};

TEST_F(OfflineProfitTest, TheTakeButtonPaysTheAmountWhenTheWindowCloses) {
    // Payments are measured against this, so the tests do not depend on how many coins the save
    // starts with.
    const std::uint64_t before = Coin();
    SceneManagers::Instance()->OfflineProfit(1234567);
    ASSERT_NE(Window(), nullptr);
    // Shown in thousands with one decimal, cut and not rounded: 1234.567 becomes 1,234.5, where
    // rounding would give 1,234.6.
    EXPECT_EQ(Text("Panel/Profit"), "+1,234.5K");
    EXPECT_FALSE(Yard().IsActive()) << "the yard is paused under the window";
    Frames(10);
    EXPECT_EQ(Text("Panel/Title"), "Offline Income");
    EXPECT_EQ(Text("Panel/GetText"), "Get income!!");
    EXPECT_EQ(
        Window()->Transform().Find("Panel/OfflineVideo")->Object().GetComponent<engine::Image>()->GetSprite()->mPath,
        "sprites/movie_eng");
    EXPECT_EQ(Coin(), before) << "nothing is paid before the window closes";
    EXPECT_EQ(SceneManagers::Instance()->State(), SceneState::Main) << "the window leaves the scene state alone";

    const auto opened = PlayedSounds();
    EXPECT_NE(std::find(opened.begin(), opened.end(), "train_se05"), opened.end());
    Play("press OfflineTake");
    EXPECT_EQ(Window(), nullptr);
    EXPECT_EQ(Coin(), before + 1234567);
    EXPECT_TRUE(Yard().IsActive());
    const auto closed = PlayedSounds();
    // The search begins after the sounds already played before the press, so only a sound made by
    // closing can match.
    EXPECT_NE(std::find(closed.begin() + static_cast<std::ptrdiff_t>(opened.size()), closed.end(), "train_se06"),
              closed.end());
}

TEST_F(OfflineProfitTest, AWatchedVideoPaysTwiceTheAmountOnceAndClosesTheWindow) {
    // The video has to be loaded before the window's button is pressed; with none ready the press
    // does nothing.
    WaitForVideo();
    const std::uint64_t before = Coin();
    SceneManagers::Instance()->OfflineProfit(1000);
    Play("frames 10\npress OfflineVideo\nframes 2");
    ASSERT_NE(Window(), nullptr) << "the window waits under the video";
    ASSERT_TRUE(RewardedVideoService::Shared().IsShowing());
    Play("ads watch");
    EXPECT_EQ(Window(), nullptr);
    EXPECT_EQ(Coin(), before + 2000);
    // Five seconds' worth of frames or so would not matter to a single payment; they are run to
    // expose a second one.
    Frames(300);
    EXPECT_EQ(Coin(), before + 2000);
    EXPECT_TRUE(Yard().IsActive());
}

TEST_F(OfflineProfitTest, NoVideoOrAVideoClosedEarlyLeavesTheWindowAndItsSingleAmount) {
    Play("ads none\nframes 60");
    const std::uint64_t before = Coin();
    SceneManagers::Instance()->OfflineProfit(1000);
    Play("frames 10\npress OfflineVideo\nframes 2");
    EXPECT_FALSE(RewardedVideoService::Shared().IsShowing()) << "no video ready: nothing happens";
    ASSERT_NE(Window(), nullptr);

    Play("ads ready");
    WaitForVideo();
    // The video is closed before its reward is earned, so neither the doubled nor the single
    // amount may be paid yet.
    Play("press OfflineVideo\nframes 60\nads close\nframes 60");
    ASSERT_NE(Window(), nullptr) << "closed early: the window stays open";
    EXPECT_EQ(Coin(), before);
    Play("press OfflineTake\nframes 1");
    EXPECT_EQ(Coin(), before + 1000);
}

TEST_F(OfflineProfitTest, DoublingTheLargestAmountsStopsAtTheLargestAmount) {
    // Shifting 2^63 + 5 left by one would leave 10 coins.
    const std::uint64_t huge = (std::uint64_t{1} << 63) + 5;
    SceneManagers::Instance()->OfflineProfit(huge);
    Frames(10);
    // Reports a watched video straight to the window, so no video has to be loaded or played for
    // this case.
    Window()->GetComponent<Scene_OfflineProfit>()->SetCompleted(true);
    Frames(1);
    EXPECT_EQ(Window(), nullptr);
    // The total is expected to stop at the 64-bit maximum, whatever coins were held before the
    // payment.
    EXPECT_EQ(Coin(), std::numeric_limits<std::uint64_t>::max());
}

TEST_F(OfflineProfitTest, JapaneseTextsAndVideoButton) {
    // Boots again in Japanese in place of the English game from SetUp. The amount 99 is small
    // enough to be shown without a suffix.
    Boot("SampleScene", 7, "ja");
    Frames(1);
    SceneManagers::Instance()->OfflineProfit(99);
    Frames(1);
    EXPECT_EQ(Text("Panel/Title"), "オフライン収益");
    EXPECT_EQ(Text("Panel/GetText"), "以下を獲得しました");
    EXPECT_EQ(Text("Panel/Profit"), "+99");
    EXPECT_EQ(
        Window()->Transform().Find("Panel/OfflineVideo")->Object().GetComponent<engine::Image>()->GetSprite()->mPath,
        "sprites/ui_buttonKoukoku");
}

// Every picture of the window and of the video card names a drawn sprite, so a typo shows here
// and not as an empty image in play.
TEST_F(OfflineProfitTest, EveryPictureOfTheWindowAndTheVideoCardIsDrawn) {
    WaitForVideo();
    SceneManagers::Instance()->OfflineProfit(10);
    // The video card exists only while a video is showing, so both windows have to be up before
    // their pictures are walked.
    Play("frames 10\npress OfflineVideo\nframes 2");
    ASSERT_TRUE(RewardedVideoService::Shared().IsShowing());
    int pictures = 0;
    for (const char* root : {"Scene_OfflineProfit(Clone)", "VideoCard(Clone)"}) {
        engine::SceneObject* window = Engine().FindObject(root);
        ASSERT_NE(window, nullptr) << root;
        ForEachImage(*window, [&](engine::SceneObject& holder, const engine::Image& image) {
            // An image marked to fill when empty may go without a sprite, so only the others are
            // counted and checked.
            if (!image.mFillWhenEmpty) {
                ++pictures;
                EXPECT_NE(image.GetSprite(), nullptr) << root << ": " << holder.Name();
            }
        });
    }
    // Guards against a walk that finds no pictures and would therefore pass without checking
    // anything.
    EXPECT_GT(pictures, 10);
}

TEST_F(OfflineProfitTest, StartAndReturnOpenTheWindowWhenSomethingIsOwed) {
    Play("frames 700\ndrag-slot 0 start\nframes 60");
    // A train has to be running when the game stops, so that the time away has something to earn
    // from.
    ASSERT_EQ(Yard().TrainAt(0)->State(), eTrainState::RUN);
    Restart(474); // 7.9 minutes later
    Frames(1);
    // The amount is read from the game and not written here as a number, so the test holds if the
    // earnings per minute change.
    const std::uint64_t owed = GameManager::Instance()->LastOfflineProfit();
    ASSERT_NE(owed, 0u);
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(Window()->GetComponent<Scene_OfflineProfit>()->mOfflineProfit, owed);
    const std::uint64_t before = Coin();
    Play("frames 10\npress OfflineTake\nframes 1");
    EXPECT_EQ(Coin(), before + owed);

    // Away under a minute: nothing is owed and nothing opens; ten minutes: the window again.
    Play("background\nclock +50\nforeground\nframes 1");
    EXPECT_EQ(Window(), nullptr);
    Play("background\nclock +600\nforeground\nframes 1");
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(Window()->GetComponent<Scene_OfflineProfit>()->mOfflineProfit,
              GameManager::Instance()->LastOfflineProfit());
}

} // namespace

namespace {

TEST_F(OfflineProfitTest, APauseDuringTheVideoKeepsTheWindowAndTheVideoEndingAfterTheReturnPaysTwiceOnce) {
    WaitForVideo();
    const std::uint64_t before = Coin();
    SceneManagers::Instance()->OfflineProfit(1000);
    // The clock does not move between background and foreground, so only the pause itself is tried
    // and no time away is added.
    Play("frames 10\npress OfflineVideo\nframes 30\nbackground\nforeground\nframes 5");
    ASSERT_NE(Window(), nullptr) << "the save on the pause leaves the window to its video";
    ASSERT_TRUE(RewardedVideoService::Shared().IsShowing());
    EXPECT_EQ(Coin(), before) << "nothing paid yet";
    Play("ads watch\nframes 300");
    EXPECT_EQ(Window(), nullptr);
    EXPECT_EQ(Coin(), before + 2000);

    // No train is sent out in this test, so a window after this restart would mean that the paid
    // amount had stayed in the save.
    Restart(60.0);
    Frames(2);
    EXPECT_EQ(Window(), nullptr) << "paid once: the next start offers nothing more";
    EXPECT_EQ(Coin(), before + 2000);
}

TEST_F(OfflineProfitTest, AWindowOpenAtAPauseStaysOpenAndTheTimeAwayIsAddedToIt) {
    Yard().CreateTrain(2, 1, eTrainState::STOP);
    Play("drag-slot 1 start\nframes 10");
    ASSERT_EQ(At(1)->State(), eTrainState::RUN);
    const std::uint64_t before = Coin();
    SceneManagers::Instance()->OfflineProfit(500);
    Play("frames 10\nbackground\nclock +600\nforeground\nframes 2");
    const std::uint64_t away = GameManager::Instance()->LastOfflineProfit();
    ASSERT_GT(away, 0u);
    int windows = 0;
    // Goes through all objects because a search by name gives one result and would hide a second
    // window. Each comparison adds 1 or 0 to the count.
    for (const engine::SceneObject* object : Engine().Objects()) {
        windows += object->GetComponent<Scene_OfflineProfit>() != nullptr;
    }
    EXPECT_EQ(windows, 1) << "one window offers all that is owed";
    // The amount already on offer and the new one are joined: 500 plus what the ten minutes away
    // earned.
    EXPECT_EQ(Window()->GetComponent<Scene_OfflineProfit>()->mOfflineProfit, 500 + away);
    EXPECT_EQ(Coin(), before);
    Play("press OfflineTake\nframes 1");
    EXPECT_EQ(Coin(), before + 500 + away);
}

TEST_F(OfflineProfitTest, TheTimeAwayEarnsTheSameWhetherDoubleSpeedRanOrNot) {
    Yard().CreateTrain(2, 1, eTrainState::STOP);
    Play("drag-slot 1 start\nframes 10");
    // One round of ten minutes away, then taking the income so that the next round starts with no
    // window open and nothing left to add to it.
    auto away = [this] {
        Play("background\nclock +600\nforeground\nframes 12");
        const std::uint64_t amount = GameManager::Instance()->LastOfflineProfit();
        Play("press OfflineTake\nframes 1");
        return amount;
    };
    const std::uint64_t plain = away();
    ASSERT_GT(plain, 0u);
    // Switched between two rounds of equal length, so double speed is what the comparison tries.
    Yard().ChangeBoost();
    EXPECT_EQ(away(), plain);
}

TEST_F(OfflineProfitTest, AnAmountLeftInTheWindowComesBackAtTheNextStartWhetherTheGameQuitOrWasKilled) {
    const std::uint64_t before = Coin();
    SceneManagers::Instance()->OfflineProfit(700);
    Frames(10);
    // The amount has to be saved at this point, since nothing later in this run gets the chance.
    Play("background");
    // Killed in the background: the engine goes without the quit notification.
    Boot("SampleScene", 7, "en", "2026-01-05T09:05:00");
    Frames(2);
    ASSERT_NE(Window(), nullptr) << "the amount was kept for the next start";
    EXPECT_EQ(Window()->GetComponent<Scene_OfflineProfit>()->mOfflineProfit, 700u);
    EXPECT_EQ(Coin(), before) << "offered, not paid";

    Restart(); // quits with the window up
    Frames(2);
    ASSERT_NE(Window(), nullptr);
    // The same 700 has now been through a pause, a start and a quit. If one of them added it to
    // the saved amount again, 1400 would be offered here.
    EXPECT_EQ(Window()->GetComponent<Scene_OfflineProfit>()->mOfflineProfit, 700u) << "offered again, not twice";
    Play("frames 10\npress OfflineTake\nframes 1");
    EXPECT_EQ(Coin(), before + 700);
    // Once taken, the amount must also be gone from the save, or this start would offer it again.
    Restart();
    Frames(2);
    EXPECT_EQ(Window(), nullptr);
    EXPECT_EQ(Coin(), before + 700);
}

} // namespace
