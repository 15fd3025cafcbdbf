#pragma once

#include "SampleBuffer.h"

#include <vector>

namespace sfxgen {

/// The game's sound effects. They share one palette so they sound like one game: soft
/// pulse and triangle tones, sine bells, a pinch of filtered noise, and the same short two-tap
/// room echo, all mastered to the same peak.
class SoundEffects {
public:
    struct Recipe {
        const char* mFile;   ///< path under the output folder
        const char* mMoment; ///< what happens in the game when it plays
        double mMinSeconds;  ///< the length it is meant to have, for checking the render
        double mMaxSeconds;
        SampleBuffer (*mRender)();
    };

    /// Peak level of every effect (dBFS): loud and bright, with headroom for overlaps.
    static constexpr double cPeakDecibels = -3.0;

    /// Every effect in file order: train_se01 .. train_se15, then the named ones.
    static const std::vector<Recipe>& All();
};

} // namespace sfxgen
