#pragma once

#include "OnePoleLowPass.h"

#include <cstddef>
#include <vector>

namespace sfxgen {

class SampleBuffer;

/// A feedback echo with a low-pass in the loop: every repeat is quieter and duller than the last,
/// which reads as a small room rather than a canyon. Two short ones in series give the effects
/// their soft tail; a longer one on the melody gives the music its dotted-eighth echo.
class FeedbackDelay {
public:
    /// feedback 0..0.95 (how much of each repeat returns), wet 0..1 (echo level against the dry
    /// signal), dampingHz the cutoff of the low-pass applied on every trip around the loop.
    FeedbackDelay(double delaySeconds, double feedback, double wet, double dampingHz);

    double Process(double input);
    /// Echoes the buffer in place; what rings past the end is lost, so leave room for the tail.
    void ProcessBuffer(SampleBuffer& buffer);
    /// Echoes a loop: the echoes of the end come back around into the start, so the loop joins
    /// seamlessly. Runs the loop once to fill the delay line, then again to produce the output.
    void ProcessLoop(SampleBuffer& buffer);
    /// Empties the delay line.
    void Reset();

private:
    std::vector<double> mLine;
    std::size_t mPosition = 0;
    double mFeedback;
    double mWet;
    double mDampingHz;
    OnePoleLowPass mDamping;
};

} // namespace sfxgen
