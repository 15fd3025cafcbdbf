/*
 * Adds filtered, repeating echoes through a circular delay line. Line, position and filter state
 * carry over from sample to sample and between buffers, until Reset clears them.
 */
#include "FeedbackDelay.h"

#include "SampleBuffer.h"

#include <algorithm>
#include <cmath>

namespace sfxgen {

// At least one slot is kept, since Process takes the position modulo the line's size.
FeedbackDelay::FeedbackDelay(double delaySeconds, double feedback, double wet, double dampingHz)
    : mLine(std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(delaySeconds * cSampleRate))), 0.0),
      mFeedback(std::clamp(feedback, 0.0, 0.95)), mWet(std::clamp(wet, 0.0, 1.0)), mDampingHz(dampingHz),
      mDamping(dampingHz) {}

double FeedbackDelay::Process(double input) {
    // Read before the slot is overwritten: it holds what was stored one full line length ago.
    const double echo = mDamping.Process(mLine[mPosition]);
    mLine[mPosition] = input + mFeedback * echo;
    mPosition = (mPosition + 1) % mLine.size();
    return input + mWet * echo;
}

void FeedbackDelay::ProcessBuffer(SampleBuffer& buffer) {
    for (std::size_t i = 0; i < buffer.Size(); ++i) {
        buffer[i] = Process(buffer[i]);
    }
}

void FeedbackDelay::ProcessLoop(SampleBuffer& buffer) {
    Reset();
    // The first pass only primes the line with the loop's own end; its output is discarded.
    for (std::size_t i = 0; i < buffer.Size(); ++i) {
        Process(buffer[i]);
    }
    // Relies on ProcessBuffer not resetting, so the primed echoes reach the loop's start.
    ProcessBuffer(buffer);
}

void FeedbackDelay::Reset() {
    std::fill(mLine.begin(), mLine.end(), 0.0);
    mPosition = 0;
    mDamping = OnePoleLowPass(mDampingHz);
}

} // namespace sfxgen
