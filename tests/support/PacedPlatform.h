#pragma once

#include "engine/headless/HeadlessPlatform.h"

#include <deque>

/// A headless machine whose frames follow a wall clock the test winds: each frame lasts the
/// next of the times queued with Lasting (then 1/60 s), and the engine plays the game ticks that
/// time holds, as it does in a window. Nothing waits; the audio clock moves with the wall time.
class PacedPlatform : public engine::HeadlessPlatform {
public:
    /// The next frames last these seconds of wall time, in order.
    void Lasting(double seconds, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            mTimes.push_back(static_cast<float>(seconds));
        }
    }
    bool FramesFollowWallClock() const override { return true; }
    float WaitForNextFrame(int /*targetFrameRate*/) override {
        float seconds = cFrameSeconds;
        if (!mTimes.empty()) {
            seconds = mTimes.front();
            mTimes.pop_front();
        }
        GetHeadlessAudio().Advance(seconds);
        return seconds;
    }

private:
    std::deque<float> mTimes;
};
