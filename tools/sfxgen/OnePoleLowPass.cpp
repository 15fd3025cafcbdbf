#include "OnePoleLowPass.h"

#include "SampleBuffer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sfxgen {

OnePoleLowPass::OnePoleLowPass() : OnePoleLowPass(20000.0) {}

OnePoleLowPass::OnePoleLowPass(double cutoffHz) { SetCutoff(cutoffHz); }

void OnePoleLowPass::SetCutoff(double cutoffHz) {
    // Matched to an analogue RC filter: a = 1 - e^(-2 pi fc / fs). Clamped below Nyquist
    // (22050 Hz) where the formula stops meaning anything.
    const double cutoff = std::clamp(cutoffHz, 1.0, cSampleRate * 0.49);
    mCoefficient = 1.0 - std::exp(-2.0 * std::numbers::pi * cutoff / cSampleRate);
}

double OnePoleLowPass::Process(double input) {
    mState += mCoefficient * (input - mState);
    return mState;
}

} // namespace sfxgen
