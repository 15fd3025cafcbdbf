#pragma once

#include "Envelope.h"
#include "Oscillator.h"
#include "PitchSweep.h"

#include <cstdint>
#include <optional>

namespace sfxgen {

class SampleBuffer;

/// One synthesised note: an oscillator whose pitch follows a sweep (with optional vibrato), shaped
/// by filters whose cutoffs may glide too, under an ADSR envelope. Every sound in the game is a
/// mix of these, written with designated initialisers so a recipe reads like a patch sheet.
struct Tone {
    eWaveform mWaveform = eWaveform::SQUARE;
    double mDuty = 0.5;                    ///< square only: high fraction of the period
    PitchSweep mPitch = PitchSweep(440.0); ///< Hz; noise: the sample-and-hold rate
    Envelope mEnvelope = Envelope(0.005, 0.05, 0.7, 0.05);
    double mGateSeconds = 0.1; ///< held this long, then the release starts
    double mGain = 1.0;
    std::optional<PitchSweep> mLowPass = std::nullopt;  ///< cutoff in Hz over time; none: unfiltered
    std::optional<PitchSweep> mHighPass = std::nullopt; ///< cutoff in Hz over time; none: unfiltered
    int mFilterPoles = 1;                               ///< 1..4 one-pole stages per filter (6 dB/octave each)
    double mVibratoHz = 0.0;
    double mVibratoCents = 0.0;        ///< depth either side of the pitch (100 = a semitone)
    double mVibratoDelaySeconds = 0.0; ///< vibrato fades in after this, like a singer's
    std::uint32_t mSeed = 1;           ///< noise only

    /// Gate plus release: the note is silent from here on.
    double LengthSeconds() const;
    /// The note from its start to the end of its release; first and last samples are zero.
    SampleBuffer Render() const;
};

} // namespace sfxgen
