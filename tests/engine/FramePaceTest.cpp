// Game ticks from the wall clock: where frames follow it (a window, a browser) the engine plays
// fixed ticks of 1/60 s, as many as the wall time holds, at any display rate; a stall is told
// to the game as time skipped instead of being played in a burst.

#include "engine/Engine.h"
#include "support/PacedPlatform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

using namespace engine;

namespace {

/// Counts the ticks it sees and keeps what the application told it.
class Listener : public Component {
public:
    int mTicks = 0;
    std::vector<double> mSkipped;
    std::vector<bool> mPauses;
    bool mQuit = false;

protected:
    void OnFrame() override { ++mTicks; }
    void OnTimeSkipped(double seconds) override { mSkipped.push_back(seconds); }
    void OnAppPause(bool paused) override { mPauses.push_back(paused); }
    void OnAppQuit() override { mQuit = true; }
};

/// An engine on the paced platform with one listener, its wall clock injected.
struct Paced {
    PacedPlatform mPlatform;
    Engine mEngine{mPlatform, [] {
                       Engine::Options options;
                       options.mStartTime = WallClock::ParseLocal("2026-01-05T09:00:00");
                       return options;
                   }()};
    Listener& mListener = mEngine.CreateObject("Listener").AddComponent<Listener>();

    /// Plays one frame; the ticks it played.
    int Frame(double seconds) {
        const int before = mListener.mTicks;
        mPlatform.Lasting(seconds);
        mEngine.Step();
        return mListener.mTicks - before;
    }
    double ClockSeconds() {
        return std::chrono::duration<double>(mEngine.Clock().Now() - *WallClock::ParseLocal("2026-01-05T09:00:00"))
            .count();
    }
};

constexpr double cTick = 1.0 / 60.0;

TEST(FramePaceTest, EveryDisplayRatePlaysSixtyTicksAWallSecond) {
    for (const int rate : {15, 30, 60, 120, 144}) {
        Paced paced;
        int fewest = 1000;
        int most = 0;
        for (int frame = 0; frame < rate * 10; ++frame) {
            const int ticks = paced.Frame(1.0 / rate);
            fewest = std::min(fewest, ticks);
            most = std::max(most, ticks);
        }
        const std::string at = std::to_string(rate) + " Hz";
        EXPECT_NEAR(paced.mListener.mTicks, 600, 1) << at;
        EXPECT_EQ(paced.mEngine.FrameCount(), paced.mListener.mTicks) << at;
        EXPECT_NEAR(paced.mEngine.Time(), paced.mListener.mTicks * cTick, 1e-3) << at;
        EXPECT_FLOAT_EQ(paced.mEngine.DeltaTime(), 1.0f / 60.0f) << at;
        // Spread evenly: a frame plays the ticks its time holds, give or take one.
        EXPECT_EQ(fewest, static_cast<int>(std::floor(60.0 / rate))) << at;
        EXPECT_EQ(most, static_cast<int>(std::ceil(60.0 / rate))) << at;
        EXPECT_TRUE(paced.mListener.mSkipped.empty()) << at;
        EXPECT_NEAR(paced.ClockSeconds(), 10.0, 1e-3) << at;
    }
}

TEST(FramePaceTest, AGapOfMoreThanAQuarterSecondPlaysOneTickAndTellsTheRestAsSkipped) {
    const struct {
        double mGap;
        int mTicks;
        double mSkipped; // 0: nothing told
    } cases[] = {
        {0.2, 12, 0.0},              // a slow frame: caught up
        {0.25, 15, 0.0},             // the most one frame catches up
        {0.26, 1, 0.26 - cTick},     // a stall
        {10.0, 1, 10.0 - cTick},     // a debugger, a machine that stopped
        {3600.0, 1, 3600.0 - cTick}, // an hour
        {-1.0, 0, 0.0},              // a clock that went back plays nothing and tells nothing
        {std::nan(""), 0, 0.0},      // nor does nonsense
    };
    for (const auto& c : cases) {
        Paced paced;
        paced.mPlatform.Lasting(cTick, 30);
        for (int frame = 0; frame < 30; ++frame) {
            paced.mEngine.Step();
        }
        const double clockBefore = paced.ClockSeconds();
        const std::string at = "a frame of " + std::to_string(c.mGap) + " s";
        EXPECT_EQ(paced.Frame(c.mGap), c.mTicks) << at;
        if (c.mSkipped > 0.0) {
            ASSERT_EQ(paced.mListener.mSkipped.size(), 1u) << at;
            EXPECT_NEAR(paced.mListener.mSkipped[0], c.mSkipped, 1e-4) << at;
            // The injected wall clock moved as a real one would.
            EXPECT_NEAR(paced.ClockSeconds() - clockBefore, c.mGap, 1e-3) << at;
        } else {
            EXPECT_TRUE(paced.mListener.mSkipped.empty()) << at;
        }
        // Then on at the display's pace, nothing owed from before the gap.
        int after = 0;
        for (int frame = 0; frame < 60; ++frame) {
            after += paced.Frame(cTick);
        }
        EXPECT_NEAR(after, 60, 1) << at;
        EXPECT_EQ(paced.mListener.mSkipped.size(), c.mSkipped > 0.0 ? 1u : 0u) << at;
    }
}

TEST(FramePaceTest, TimeInTheBackgroundIsLeftToTheReturnFromIt) {
    // The pause came before the gap (a phone, a hidden page), or with the frame after it (a
    // desktop telling of a minimised window late): either way the return settles the time away.
    for (const bool late : {false, true}) {
        Paced paced;
        paced.Frame(cTick);
        if (!late) {
            paced.mPlatform.Push({InputEvent::Type::Pause, {}});
            paced.Frame(cTick);
            EXPECT_EQ(paced.mListener.mPauses, std::vector<bool>{true});
        } else {
            paced.mPlatform.Push({InputEvent::Type::Pause, {}});
        }
        paced.mPlatform.Push({InputEvent::Type::Resume, {}});
        EXPECT_EQ(paced.Frame(600.0), 1);
        EXPECT_EQ(paced.mListener.mPauses, (std::vector<bool>{true, false})) << late;
        EXPECT_TRUE(paced.mListener.mSkipped.empty()) << late;
        // Back in the foreground, a stall is told again.
        paced.Frame(cTick);
        paced.Frame(5.0);
        EXPECT_EQ(paced.mListener.mSkipped.size(), 1u) << late;
    }
}

TEST(FramePaceTest, AWindowAwayPlaysNoTicksUntilItIsBack) {
    // A minimised window goes on drawing frames; the game stands still in them, so that the
    // return, which settles the time away, is the only thing that pays for it.
    Paced paced;
    paced.Frame(cTick);
    paced.mPlatform.Push({InputEvent::Type::Pause, {}});
    EXPECT_EQ(paced.Frame(cTick), 1) << "the pause itself is heard";
    int away = 0;
    for (int frame = 0; frame < 600; ++frame) {
        away += paced.Frame(cTick);
    }
    EXPECT_EQ(away, 0);
    EXPECT_TRUE(paced.mListener.mSkipped.empty()) << "time away is not a stall";
    paced.mPlatform.Push({InputEvent::Type::Resume, {}});
    EXPECT_EQ(paced.Frame(cTick), 1);
    EXPECT_EQ(paced.mListener.mPauses, (std::vector<bool>{true, false}));
    // Back: sixty ticks a second again, none owed from the time away.
    int back = 0;
    for (int frame = 0; frame < 60; ++frame) {
        back += paced.Frame(cTick);
    }
    EXPECT_NEAR(back, 60, 1);
}

TEST(FramePaceTest, AnApplicationEventIsHeardInTheFrameItComesWithAndNoTickFollowsAQuit) {
    Paced paced;
    // Frames of a millisecond: most play no tick.
    EXPECT_EQ(paced.Frame(0.001), 0);
    paced.mPlatform.Push({InputEvent::Type::Pause, {}});
    EXPECT_EQ(paced.Frame(0.001), 1) << "a pause is heard at once (the game saves on it)";
    EXPECT_EQ(paced.mListener.mPauses, std::vector<bool>{true});
    paced.mPlatform.Push({InputEvent::Type::Resume, {}});
    const int before = paced.mListener.mTicks;
    EXPECT_EQ(paced.Frame(0.001), 1) << "and so is the return";
    // The tick played early is paid back: a second of such frames still holds 60 ticks.
    for (int frame = 1; frame < 1000; ++frame) {
        paced.Frame(0.001);
    }
    EXPECT_NEAR(paced.mListener.mTicks - before, 60, 1);

    // A frame of twelve ticks that brings the quit: the game saved at the quit, and plays no
    // tick after it.
    paced.mPlatform.Push({InputEvent::Type::Quit, {}});
    EXPECT_EQ(paced.Frame(0.2), 1);
    EXPECT_TRUE(paced.mListener.mQuit);
    EXPECT_TRUE(paced.mEngine.QuitRequested());
}

} // namespace
