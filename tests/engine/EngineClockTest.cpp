// The engine's long-running counters: the frame counter and the frame time keep their beat
// however long a session has lasted.

#include "engine/Engine.h"
#include "engine/headless/HeadlessPlatform.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

using namespace engine;

TEST(EngineClockTest, TheFrameCounterCountsOnPastTheLargestInt) {
    HeadlessPlatform platform;
    Engine::Options options;
    // Starts at 2147483646, so the first step reaches the largest 32-bit value and the second must
    // go past it.
    options.mFramesPlayed = std::numeric_limits<std::int32_t>::max() - 1;
    Engine engine(platform, options);
    std::int64_t last = engine.FrameCount();
    for (int i = 0; i < 4; ++i) {
        engine.Step();
        EXPECT_EQ(engine.FrameCount(), last + 1);
        last = engine.FrameCount();
    }
    // Widened before the addition, because adding 3 in 32 bits would itself overflow.
    EXPECT_EQ(last, std::int64_t{std::numeric_limits<std::int32_t>::max()} + 3);
}

TEST(EngineClockTest, TimedDestroysTakeTheirFramesMonthsIntoASession) {
    const double day = 86400.0;
    // Just started, six days, 2^24 seconds (194 days) and 2^26 seconds (two years) in.
    for (const double played : {0.0, 6.0 * day, 16777216.0, 67108864.0}) {
        HeadlessPlatform platform;
        Engine::Options options;
        // Near 16777216 a float moves in steps of a second or more, so adding 1/60 s to it would
        // change nothing; a double still resolves the tick.
        options.mSecondsPlayed = played;
        Engine engine(platform, options);
        const struct {
            float mSeconds;
            int mFrames; // of 1/60 s
        } cases[] = {{0.5f, 30}, {1.0f, 60}, {1.8f, 108}, {3.0f, 180}};
        for (const auto& c : cases) {
            SceneObject& object = engine.CreateObject("Timed");
            // Tests false once the object is destroyed, which is what ends the loop below.
            const Ref<SceneObject> timed(object);
            engine.Destroy(object, c.mSeconds);
            int frames = 0;
            // The cap stops an object that is never destroyed: the 0.5 s case gives up at 60
            // frames and fails against 30.
            while (timed && frames < 2 * c.mFrames) {
                engine.Step();
                ++frames;
            }
            EXPECT_EQ(frames, c.mFrames) << c.mSeconds << " s, " << played / day << " days into the session";
        }
        EXPECT_GE(engine.Time(), played);
    }
}
