#pragma once

#include "NoiseSource.h"

#include <cstdint>

namespace sfxgen {

enum class eWaveform { SINE, SQUARE, TRIANGLE, SAW, NOISE };

/// A phase-accumulating oscillator. The frequency is passed on every sample so callers can sweep
/// pitch or add vibrato without the oscillator knowing about either.
///
/// Square and saw use polyBLEP edges: a naive hard edge aliases into a harsh fizz on the high
/// blips the effects are made of, the rounded edge keeps them sounding soft. Noise is
/// sample-and-hold at the given rate, so a low "frequency" gives a grainy chiptune hiss and
/// the sample rate (44100 Hz) gives plain white noise.
class Oscillator {
public:
    /// duty: the high fraction of a square's period, 0.05..0.95 (0.5 is hollow, 0.125 is nasal).
    explicit Oscillator(eWaveform waveform, double duty = 0.5, std::uint32_t noiseSeed = 1u);

    /// The next sample, then advances the phase by frequencyHz / 44100. Every waveform swings 2
    /// peak to peak around zero; a narrow pulse, centred, reaches further up than down.
    double Next(double frequencyHz);

private:
    double Square(double increment) const;
    double Saw(double increment) const;
    double Triangle() const;

    eWaveform mWaveform;
    double mDuty;
    double mPhase = 0.0; ///< position in the period, 0..1
    NoiseSource mNoise;
    double mHeldNoise = 0.0;
};

} // namespace sfxgen
