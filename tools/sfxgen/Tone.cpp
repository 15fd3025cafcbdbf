/*
 * Renders one note sample by sample: the pitch sweep, bent by vibrato, drives the oscillator,
 * whose output passes the optional low-pass and then the optional high-pass before envelope and
 * gain scale it. The oscillator and both filter chains carry state from one sample to the next, so
 * the loop must run in time order. They are built afresh in each render, so one render cannot
 * colour another.
 */
#include "Tone.h"

#include "OnePoleLowPass.h"
#include "SampleBuffer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace sfxgen {

namespace {

constexpr int cMaxFilterPoles = 4;
constexpr double cVibratoFadeInSeconds = 0.15;

/// Cascaded one-pole stages sharing one cutoff.
class FilterChain {
public:
    // Clamped so that the stage loops stay inside mStages: 0 poles becomes 1, and 9 becomes 4.
    explicit FilterChain(int poles) : mPoles(std::clamp(poles, 1, cMaxFilterPoles)) {}

    double LowPass(double input, double cutoffHz) {
        for (int i = 0; i < mPoles; ++i) {
            mStages[i].SetCutoff(cutoffHz);
            input = mStages[i].Process(input);
        }
        return input;
    }

    double HighPass(double input, double cutoffHz) {
        for (int i = 0; i < mPoles; ++i) {
            mStages[i].SetCutoff(cutoffHz);
            // Taking away the low-passed part leaves the highs, and the next stage filters that
            // remainder again.
            input -= mStages[i].Process(input);
        }
        return input;
    }

private:
    int mPoles;
    std::array<OnePoleLowPass, cMaxFilterPoles> mStages{};
};

} // namespace

double Tone::LengthSeconds() const { return mEnvelope.LengthSeconds(mGateSeconds); }

SampleBuffer Tone::Render() const {
    SampleBuffer out(std::max<std::size_t>(1, SampleBuffer::ToSamples(LengthSeconds())));
    Oscillator oscillator(mWaveform, mDuty, mSeed);
    FilterChain lowPass(mFilterPoles);
    FilterChain highPass(mFilterPoles);
    for (std::size_t i = 0; i < out.Size(); ++i) {
        const double t = static_cast<double>(i) / cSampleRate;
        double frequency = mPitch.FrequencyAt(t);
        if (mVibratoCents > 0.0 && t > mVibratoDelaySeconds) {
            const double sinceVibrato = t - mVibratoDelaySeconds;
            // Depth ramps up linearly: 0.075 s after the delay it is half of mVibratoCents.
            const double depth = mVibratoCents * std::min(1.0, sinceVibrato / cVibratoFadeInSeconds);
            const double cents = depth * std::sin(2.0 * std::numbers::pi * mVibratoHz * sinceVibrato);
            frequency *= std::pow(2.0, cents / 1200.0);
        }
        double sample = oscillator.Next(frequency);
        if (mLowPass) {
            sample = lowPass.LowPass(sample, mLowPass->FrequencyAt(t));
        }
        if (mHighPass) {
            sample = highPass.HighPass(sample, mHighPass->FrequencyAt(t));
        }
        // The envelope comes after the filters so the note still ends on an exact zero.
        out[i] = sample * mEnvelope.LevelAt(t, mGateSeconds) * mGain;
    }
    return out;
}

} // namespace sfxgen
