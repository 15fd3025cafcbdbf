#include "Oscillator.h"

#include "SampleBuffer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sfxgen {

namespace {

/// Correction that turns a hard step at phase 0 into a two-sample polynomial ramp.
/// t is the phase relative to the edge (0..1), dt the phase increment per sample.
double PolyBlep(double t, double dt) {
    if (dt <= 0.0) {
        return 0.0;
    }
    if (t < dt) {
        const double x = t / dt;
        return x + x - x * x - 1.0;
    }
    if (t > 1.0 - dt) {
        const double x = (t - 1.0) / dt;
        return x * x + x + x + 1.0;
    }
    return 0.0;
}

} // namespace

Oscillator::Oscillator(eWaveform waveform, double duty, std::uint32_t noiseSeed)
    : mWaveform(waveform), mDuty(std::clamp(duty, 0.05, 0.95)), mNoise(noiseSeed) {
    mHeldNoise = mNoise.Next();
}

double Oscillator::Next(double frequencyHz) {
    const double increment = std::clamp(frequencyHz, 0.0, static_cast<double>(cSampleRate)) / cSampleRate;
    double value = 0.0;
    switch (mWaveform) {
    case eWaveform::SINE:
        value = std::sin(2.0 * std::numbers::pi * mPhase);
        break;
    case eWaveform::SQUARE:
        value = Square(increment);
        break;
    case eWaveform::TRIANGLE:
        value = Triangle();
        break;
    case eWaveform::SAW:
        value = Saw(increment);
        break;
    case eWaveform::NOISE:
        value = mHeldNoise;
        break;
    }
    mPhase += increment;
    if (mPhase >= 1.0) {
        mPhase -= std::floor(mPhase);
        if (mWaveform == eWaveform::NOISE) {
            mHeldNoise = mNoise.Next();
        }
    }
    return value;
}

double Oscillator::Square(double increment) const {
    double value = mPhase < mDuty ? 1.0 : -1.0;
    value += PolyBlep(mPhase, increment);
    double fallPhase = mPhase - mDuty;
    if (fallPhase < 0.0) {
        fallPhase += 1.0;
    }
    value -= PolyBlep(fallPhase, increment);
    // A narrow pulse sits off-centre; removing its average (2 * duty - 1) keeps notes from
    // thumping when their envelope opens and closes.
    return value - (2.0 * mDuty - 1.0);
}

double Oscillator::Saw(double increment) const { return 2.0 * mPhase - 1.0 - PolyBlep(mPhase, increment); }

double Oscillator::Triangle() const {
    // Starts at zero and rises, like the sine, so both begin a note without a jump.
    if (mPhase < 0.25) {
        return 4.0 * mPhase;
    }
    if (mPhase < 0.75) {
        return 2.0 - 4.0 * mPhase;
    }
    return 4.0 * mPhase - 4.0;
}

} // namespace sfxgen
