// Wall time the game did not play: a program that stood still in the foreground (a debugger, a
// machine too busy) is paid that time as time away by the offline rules, instead of playing it
// in a burst of ticks; time in the background is paid once, by the return.

#include "economy/GameManager.h"
#include "support/GameFixture.h"
#include "support/PacedPlatform.h"
#include "windows/Scene_OfflineProfit.h"
#include "yard/Train.h"
#include "yard/TrainManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>

namespace {

class TimeAwayTest : public GameFixture {
protected:
    std::unique_ptr<engine::HeadlessPlatform> MakePlatform() override {
        auto platform = std::make_unique<PacedPlatform>();
        mPaced = platform.get();
        return platform;
    }
    void SetUp() override {
        GameFixture::SetUp();
        // One train running laps: it is what time away pays for.
        Play("frames 700\ndrag-slot 0 start\nframes 60");
        ASSERT_EQ(At(0)->State(), eTrainState::RUN);
        mLap = At(0)->Profit();
        ASSERT_GT(mLap, 0u);
    }
    /// The offline window's amount, 0 when none is open.
    std::uint64_t Offered() {
        engine::SceneObject* window = Engine().FindObject("Scene_OfflineProfit(Clone)");
        return window != nullptr ? window->GetComponent<Scene_OfflineProfit>()->mOfflineProfit : 0;
    }
    /// One frame of `seconds` of wall time; the ticks it played.
    std::int64_t Frame(double seconds) {
        const std::int64_t before = Engine().FrameCount();
        mPaced->Lasting(seconds);
        Frames(1);
        return Engine().FrameCount() - before;
    }

    PacedPlatform* mPaced = nullptr;
    std::uint64_t mLap = 0;
};

TEST_F(TimeAwayTest, AStallIsPaidAsTimeAwayInsteadOfPlayedAsABurstOfTicks) {
    const auto start = Engine().Clock().Now();
    // Ten seconds: one tick played, the rest is time away, which pays nothing under a minute.
    mLog.clear();
    EXPECT_EQ(Frame(10.0), 1);
    EXPECT_TRUE(Logged("[info] ログアウト収益 = 0"));
    EXPECT_EQ(Offered(), 0u);
    EXPECT_NEAR(std::chrono::duration<double>(Engine().Clock().Now() - start).count(), 10.0, 1e-3);

    // Three minutes and a bit: three whole minutes at half a lap each, offered in the window.
    mLog.clear();
    EXPECT_EQ(Frame(200.0), 1);
    const std::uint64_t owed = GameManager::OfflineAmount(std::chrono::minutes(3), mLap);
    EXPECT_EQ(owed, 3 * mLap / 2);
    EXPECT_EQ(GameManager::Instance()->LastOfflineProfit(), owed);
    EXPECT_TRUE(Logged("[info] ログアウト収益 = " + std::to_string(owed)));
    EXPECT_EQ(Offered(), owed);

    // The game goes on at the display's pace.
    std::int64_t ticks = 0;
    for (int frame = 0; frame < 30; ++frame) {
        ticks += Frame(1.0 / 30.0);
    }
    EXPECT_NEAR(static_cast<double>(ticks), 60.0, 1.0);
}

TEST_F(TimeAwayTest, TimeInTheBackgroundIsPaidOnceByTheReturn) {
    mPaced->Push({engine::InputEvent::Type::Pause, {}});
    Frame(1.0 / 60.0); // the game saves
    // The first frame after ten minutes brings the return with it.
    mPaced->Push({engine::InputEvent::Type::Resume, {}});
    mLog.clear();
    EXPECT_EQ(Frame(600.0), 1);
    const std::uint64_t owed = GameManager::OfflineAmount(std::chrono::minutes(10), mLap);
    EXPECT_EQ(GameManager::Instance()->LastOfflineProfit(), owed);
    EXPECT_EQ(Offered(), owed) << "paid once, not once for the return and again for the gap";
    int computed = 0;
    for (const std::string& line : LogLines()) {
        computed += line.starts_with("[info] ログアウト収益 = ");
    }
    EXPECT_EQ(computed, 1);
}

} // namespace
