#pragma once

#include "SampleBuffer.h"

#include <vector>

namespace sfxgen {

/// The game's sound effects. They share one palette so they sound like one game: soft
/// pulse and triangle tones, sine bells, a pinch of filtered noise, and the same short two-tap
/// room echo. Each is mastered to its own peak: rewards loudest, frequent and small interface
/// sounds quieter, so that the chains that stack several of them (a merge that reveals a train and
/// ranks up, with windows closing and opening) stay below full scale on top of the music.
class SoundEffects {
public:
    struct Recipe {
        const char* mFile;   ///< path under the output folder
        const char* mMoment; ///< what happens in the game when it plays
        double mMinSeconds;  ///< the length it is meant to have, for checking the render
        double mMaxSeconds;
        double mPeakDecibels; ///< the effect's level: its peak in dBFS
        SampleBuffer (*mRender)();

        /// The finished effect at its level.
        SampleBuffer Render() const;
    };

    /// The loudest any effect is mastered to (dBFS), the rewards; the others sit below it.
    static constexpr double cPeakDecibels = -8.0;
    /// The quietest, the interface blips.
    static constexpr double cQuietestDecibels = -14.0;

    /// Every effect in file order: train_se01 .. train_se15, then the named ones.
    static const std::vector<Recipe>& All();
};

} // namespace sfxgen
