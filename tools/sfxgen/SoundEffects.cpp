#include "SoundEffects.h"

#include "FeedbackDelay.h"
#include "NoiseSource.h"
#include "NotePattern.h"
#include "Tone.h"

#include <initializer_list>
#include <utility>

namespace sfxgen {

namespace {

constexpr double cFadeInSeconds = 0.002;      // removes any click from a note starting on sample 0
constexpr double cFadeOutSeconds = 0.02;      // lets the echo tail land softly on the last sample
constexpr double cWhiteNoiseHz = cSampleRate; // noise rate that redraws every sample

double Hz(const char* name) { return NotePattern::MidiToHz(NotePattern::MidiFromName(name)); }

void Add(SampleBuffer& mix, const Tone& tone, double atSeconds) {
    mix.MixIn(tone.Render(), SampleBuffer::ToSamples(atSeconds));
}

/// The palette's lead voice: a filtered pulse on top of a triangle of the same pitch, so tones are
/// bright at the start of a note but never buzzy.
struct Chip {
    double mDuty = 0.25;
    Envelope mEnvelope = Envelope(0.003, 0.06, 0.7, 0.08);
    PitchSweep mLowPass = PitchSweep(5000.0);
    double mVibratoCents = 0.0;
};

void AddChip(SampleBuffer& mix, const Chip& chip, const PitchSweep& pitch, double atSeconds, double gateSeconds,
             double gain) {
    Add(mix,
        Tone{.mWaveform = eWaveform::SQUARE,
             .mDuty = chip.mDuty,
             .mPitch = pitch,
             .mEnvelope = chip.mEnvelope,
             .mGateSeconds = gateSeconds,
             .mGain = gain * 0.5,
             .mLowPass = chip.mLowPass,
             .mVibratoHz = 6.0,
             .mVibratoCents = chip.mVibratoCents,
             .mVibratoDelaySeconds = 0.12},
        atSeconds);
    Add(mix,
        Tone{.mWaveform = eWaveform::TRIANGLE,
             .mPitch = pitch,
             .mEnvelope = chip.mEnvelope,
             .mGateSeconds = gateSeconds,
             .mGain = gain * 0.6,
             .mVibratoHz = 6.0,
             .mVibratoCents = chip.mVibratoCents,
             .mVibratoDelaySeconds = 0.12},
        atSeconds);
}

/// A struck bell as sine partials (frequency ratio, level, ring time in seconds): higher partials
/// die sooner, which is what makes a strike sound metallic rather than like an organ.
struct Partial {
    double mRatio;
    double mGain;
    double mRingSeconds;
};

void AddBell(SampleBuffer& mix, double hz, double atSeconds, double gain, std::initializer_list<Partial> partials) {
    for (const Partial& partial : partials) {
        Add(mix,
            Tone{.mWaveform = eWaveform::SINE,
                 .mPitch = PitchSweep(hz * partial.mRatio),
                 .mEnvelope = Envelope(0.0015, partial.mRingSeconds, 0.0, 0.01),
                 .mGateSeconds = partial.mRingSeconds,
                 .mGain = gain * partial.mGain},
            atSeconds);
    }
}

/// A soft chime: nearly harmonic, so it sits with the tunes.
void AddChime(SampleBuffer& mix, double hz, double atSeconds, double gain, double ringSeconds) {
    AddBell(mix, hz, atSeconds, gain,
            {{1.0, 1.0, ringSeconds},
             {2.0, 0.3, ringSeconds * 0.6},
             {3.0, 0.12, ringSeconds * 0.4},
             {4.2, 0.06, ringSeconds * 0.25}});
    // A triangle underneath ties the bell to the chiptune voices.
    Add(mix,
        Tone{.mWaveform = eWaveform::TRIANGLE,
             .mPitch = PitchSweep(hz),
             .mEnvelope = Envelope(0.002, 0.12, 0.0, 0.01),
             .mGateSeconds = 0.12,
             .mGain = gain * 0.3},
        atSeconds);
}

/// Band-limited noise between highPassHz and a (possibly gliding) low-pass cutoff.
struct NoiseBand {
    double mHighPassHz = 300.0;
    PitchSweep mLowPass = PitchSweep(6000.0);
    Envelope mEnvelope = Envelope(0.001, 0.03, 0.0, 0.01);
    int mPoles = 2;
};

void AddNoise(SampleBuffer& mix, const NoiseBand& band, double atSeconds, double gateSeconds, double gain,
              std::uint32_t seed) {
    Add(mix,
        Tone{.mWaveform = eWaveform::NOISE,
             .mPitch = PitchSweep(cWhiteNoiseHz),
             .mEnvelope = band.mEnvelope,
             .mGateSeconds = gateSeconds,
             .mGain = gain,
             .mLowPass = band.mLowPass,
             .mHighPass = PitchSweep(band.mHighPassHz),
             .mFilterPoles = band.mPoles,
             .mSeed = seed},
        atSeconds);
}

/// Tiny high sine glints scattered over a time span: the "magic" in reveals and merges.
void AddTwinkles(SampleBuffer& mix, double fromSeconds, double toSeconds, int count, double gain, std::uint32_t seed) {
    static const double cPitches[] = {Hz("C7"), Hz("E7"), Hz("G7"), Hz("C8")};
    NoiseSource random(seed);
    for (int i = 0; i < count; ++i) {
        const double slot = (toSeconds - fromSeconds) / count;
        const double at = fromSeconds + slot * (i + 0.5 + 0.4 * random.Next());
        const int pick = static_cast<int>((random.Next() + 1.0) * 2.0) % 4;
        Add(mix,
            Tone{.mWaveform = eWaveform::SINE,
                 .mPitch = PitchSweep(cPitches[pick]),
                 .mEnvelope = Envelope(0.001, 0.12, 0.0, 0.01),
                 .mGateSeconds = 0.12,
                 .mGain = gain * (0.7 + 0.3 * random.Next())},
            at);
    }
}

/// A short pitch-dropping sine: the body of pops, thumps and clunks.
void AddThump(SampleBuffer& mix, double fromHz, double toHz, double atSeconds, double seconds, double gain) {
    Add(mix,
        Tone{.mWaveform = eWaveform::SINE,
             .mPitch = PitchSweep(fromHz, toHz, seconds * 0.6),
             .mEnvelope = Envelope(0.001, seconds, 0.0, 0.01),
             .mGateSeconds = seconds,
             .mGain = gain},
        atSeconds);
}

/// The shared master: trims to length, adds the room echo, rounds the loudest transients, fades the
/// ends and sets the peak to full scale, so every effect has the same tail; its recipe sets its level.
SampleBuffer Finish(SampleBuffer mix, double totalSeconds) {
    mix.Resize(SampleBuffer::ToSamples(totalSeconds));
    FeedbackDelay nearWall(0.067, 0.3, 0.22, 4500.0);
    FeedbackDelay farWall(0.109, 0.25, 0.15, 3500.0);
    nearWall.ProcessBuffer(mix);
    farWall.ProcessBuffer(mix);
    mix.NormalisePeak(1.0);
    mix.SoftClip(0.7, 1.0);
    mix.FadeIn(cFadeInSeconds);
    mix.FadeOut(cFadeOutSeconds);
    mix.NormalisePeak(1.0); // the recipe's level is set by Recipe::Render
    return mix;
}

// --- the effects ------------------------------------------------------------------------------

/// "Poo-pooh": a short low toot then a longer higher one, each scooping up into pitch like a
/// real steam whistle, with a fifth on top for the whistle's chord and a little breath.
SampleBuffer DepartureWhistle() {
    SampleBuffer mix;
    struct Toot {
        double mAt;
        double mGate;
        double mHz;
    };
    const Toot toots[] = {{0.005, 0.13, Hz("E5")}, {0.2, 0.34, Hz("A5")}};
    std::uint32_t seed = 11;
    for (const Toot& toot : toots) {
        const Envelope envelope(0.025, 0.12, 0.8, 0.09);
        const PitchSweep scoop(toot.mHz * 0.93, toot.mHz, 0.045);
        Add(mix,
            Tone{.mWaveform = eWaveform::TRIANGLE,
                 .mPitch = scoop,
                 .mEnvelope = envelope,
                 .mGateSeconds = toot.mGate,
                 .mGain = 0.6,
                 .mVibratoHz = 6.0,
                 .mVibratoCents = 14.0,
                 .mVibratoDelaySeconds = 0.08},
            toot.mAt);
        Add(mix,
            Tone{.mWaveform = eWaveform::SQUARE,
                 .mPitch = scoop,
                 .mEnvelope = envelope,
                 .mGateSeconds = toot.mGate,
                 .mGain = 0.3,
                 .mLowPass = PitchSweep(2200.0),
                 .mVibratoHz = 6.0,
                 .mVibratoCents = 14.0,
                 .mVibratoDelaySeconds = 0.08},
            toot.mAt);
        Add(mix,
            Tone{.mWaveform = eWaveform::SINE,
                 .mPitch = scoop.Scaled(1.5),
                 .mEnvelope = envelope,
                 .mGateSeconds = toot.mGate,
                 .mGain = 0.2},
            toot.mAt);
        AddNoise(mix, {.mHighPassHz = 1800.0, .mLowPass = PitchSweep(6000.0), .mEnvelope = envelope}, toot.mAt,
                 toot.mGate, 0.12, seed++);
    }
    return Finish(std::move(mix), 0.85);
}

/// "Cha-ching": a noise "cha" and two quick rising blips, the second left ringing.
SampleBuffer CoinChaChing() {
    SampleBuffer mix;
    AddNoise(mix, {.mHighPassHz = 5000.0, .mLowPass = PitchSweep(12000.0)}, 0.004, 0.02, 0.25, 21);
    const Chip first{.mEnvelope = Envelope(0.002, 0.04, 0.7, 0.015), .mLowPass = PitchSweep(7000.0)};
    AddChip(mix, first, PitchSweep(Hz("B5")), 0.004, 0.055, 0.9);
    const Chip second{.mEnvelope = Envelope(0.002, 0.3, 0.0, 0.25), .mLowPass = PitchSweep(7000.0)};
    AddChip(mix, second, PitchSweep(Hz("E6")), 0.065, 0.06, 1.0);
    Add(mix,
        Tone{.mWaveform = eWaveform::TRIANGLE,
             .mPitch = PitchSweep(Hz("E7")),
             .mEnvelope = Envelope(0.002, 0.2, 0.0, 0.01),
             .mGateSeconds = 0.2,
             .mGain = 0.2},
        0.065);
    return Finish(std::move(mix), 0.5);
}

/// The lid pops (a falling sine and a puff of noise) and a sparkly major arpeggio climbs out.
SampleBuffer BoxPopArpeggio() {
    SampleBuffer mix;
    AddThump(mix, 1000.0, 160.0, 0.004, 0.07, 1.0);
    AddNoise(mix, {.mHighPassHz = 700.0, .mLowPass = PitchSweep(5000.0)}, 0.004, 0.03, 0.4, 31);
    const char* arpeggio[] = {"G5", "C6", "E6", "G6", "C7"};
    const Chip chip{.mDuty = 0.125, .mEnvelope = Envelope(0.002, 0.06, 0.5, 0.16), .mLowPass = PitchSweep(6000.0)};
    for (int i = 0; i < 5; ++i) {
        AddChip(mix, chip, PitchSweep(Hz(arpeggio[i])), 0.07 + 0.05 * i, 0.045, 0.55 + 0.05 * i);
    }
    AddTwinkles(mix, 0.3, 0.62, 5, 0.18, 32);
    return Finish(std::move(mix), 0.85);
}

/// Chord tones cascade upwards over two octaves and hold together as one shimmering major-seventh
/// chord, the filter opening as they climb, over a sine glissando.
SampleBuffer MergeChordSweep() {
    SampleBuffer mix;
    const char* cascade[] = {"C5", "E5", "G5", "B5", "D6", "E6", "G6", "B6", "D7"};
    const Chip chip{.mEnvelope = Envelope(0.004, 0.15, 0.55, 0.35), .mLowPass = PitchSweep(1500.0, 6000.0, 0.35)};
    for (int i = 0; i < 9; ++i) {
        const double at = 0.005 + 0.032 * i;
        // Later notes are held shorter so the whole chord lets go at once.
        AddChip(mix, chip, PitchSweep(Hz(cascade[i])), at, 0.42 - 0.032 * i, 0.35);
    }
    Add(mix,
        Tone{.mWaveform = eWaveform::SINE,
             .mPitch = PitchSweep(Hz("C5"), Hz("C7"), 0.32),
             .mEnvelope = Envelope(0.01, 0.1, 0.7, 0.1),
             .mGateSeconds = 0.32,
             .mGain = 0.3},
        0.005);
    for (const char* note : {"C6", "E6", "G6", "C7"}) {
        Add(mix,
            Tone{.mWaveform = eWaveform::TRIANGLE,
                 .mPitch = PitchSweep(Hz(note)),
                 .mEnvelope = Envelope(0.03, 0.1, 0.6, 0.45),
                 .mGateSeconds = 0.25,
                 .mGain = 0.2,
                 .mVibratoHz = 7.0,
                 .mVibratoCents = 20.0},
            0.3);
    }
    AddTwinkles(mix, 0.35, 0.85, 6, 0.15, 41);
    return Finish(std::move(mix), 1.2);
}

/// A soft rising blip for a window sliding open.
SampleBuffer WindowOpenPwip() {
    SampleBuffer mix;
    const PitchSweep rise(520.0, 1250.0, 0.07);
    const Envelope envelope(0.004, 0.04, 0.8, 0.05);
    Add(mix,
        Tone{.mWaveform = eWaveform::TRIANGLE,
             .mPitch = rise,
             .mEnvelope = envelope,
             .mGateSeconds = 0.07,
             .mGain = 0.8},
        0.003);
    Add(mix,
        Tone{.mWaveform = eWaveform::SQUARE,
             .mPitch = rise,
             .mEnvelope = envelope,
             .mGateSeconds = 0.07,
             .mGain = 0.25,
             .mLowPass = PitchSweep(1800.0)},
        0.003);
    return Finish(std::move(mix), 0.2);
}

/// The same blip falling: a window closing.
SampleBuffer WindowClosePwop() {
    SampleBuffer mix;
    const PitchSweep fall(1000.0, 400.0, 0.085);
    const Envelope envelope(0.004, 0.05, 0.8, 0.06);
    Add(mix,
        Tone{.mWaveform = eWaveform::TRIANGLE,
             .mPitch = fall,
             .mEnvelope = envelope,
             .mGateSeconds = 0.085,
             .mGain = 0.8},
        0.003);
    Add(mix,
        Tone{.mWaveform = eWaveform::SQUARE,
             .mPitch = fall,
             .mEnvelope = envelope,
             .mGateSeconds = 0.085,
             .mGain = 0.25,
             .mLowPass = PitchSweep(1600.0)},
        0.003);
    return Finish(std::move(mix), 0.22);
}

/// "Ta-ta-ta-taa ta-taaa" up the major chord, landing on a held top note with harmony and glints.
SampleBuffer RevealFanfare() {
    SampleBuffer mix;
    struct Note {
        const char* mName;
        double mAt;
        double mGate;
    };
    const Note lead[] = {{"G5", 0.005, 0.075}, {"C6", 0.11, 0.075}, {"E6", 0.21, 0.075},
                         {"G6", 0.32, 0.11},   {"E6", 0.46, 0.075}, {"G6", 0.58, 0.5}};
    Chip chip{.mEnvelope = Envelope(0.004, 0.06, 0.75, 0.09)};
    for (const Note& note : lead) {
        chip.mVibratoCents = note.mGate > 0.3 ? 15.0 : 0.0;
        AddChip(mix, chip, PitchSweep(Hz(note.mName)), note.mAt, note.mGate, 0.6);
    }
    for (const char* harmony : {"C6", "E6"}) {
        Add(mix,
            Tone{.mWaveform = eWaveform::TRIANGLE,
                 .mPitch = PitchSweep(Hz(harmony)),
                 .mEnvelope = Envelope(0.01, 0.1, 0.7, 0.3),
                 .mGateSeconds = 0.5,
                 .mGain = 0.3},
            0.58);
    }
    const Note bass[] = {{"C4", 0.005, 0.28}, {"G3", 0.32, 0.22}, {"C3", 0.58, 0.5}};
    for (const Note& note : bass) {
        Add(mix,
            Tone{.mWaveform = eWaveform::TRIANGLE,
                 .mPitch = PitchSweep(Hz(note.mName)),
                 .mEnvelope = Envelope(0.005, 0.1, 0.8, 0.1),
                 .mGateSeconds = note.mGate,
                 .mGain = 0.55},
            note.mAt);
    }
    AddTwinkles(mix, 0.65, 1.15, 6, 0.14, 71);
    return Finish(std::move(mix), 1.5);
}

/// Two light chime strikes a fourth apart.
SampleBuffer PurchasePageChime() {
    SampleBuffer mix;
    AddChime(mix, Hz("E6"), 0.004, 0.8, 0.35);
    AddChime(mix, Hz("A6"), 0.095, 1.0, 0.45);
    return Finish(std::move(mix), 0.65);
}

/// Two wood-block knocks (a hammer putting up a building) and a rising three-note chime.
SampleBuffer YardBuildClackChime() {
    SampleBuffer mix;
    const double knockHz[] = {700.0, 820.0};
    for (int i = 0; i < 2; ++i) {
        const double at = 0.004 + 0.11 * i;
        Add(mix,
            Tone{.mWaveform = eWaveform::SQUARE,
                 .mPitch = PitchSweep(knockHz[i] * 1.6, knockHz[i], 0.012),
                 .mEnvelope = Envelope(0.0008, 0.035, 0.0, 0.01),
                 .mGateSeconds = 0.035,
                 .mGain = 0.6,
                 .mLowPass = PitchSweep(3000.0)},
            at);
        AddNoise(
            mix,
            {.mHighPassHz = 1000.0, .mLowPass = PitchSweep(4000.0), .mEnvelope = Envelope(0.0005, 0.025, 0.0, 0.01)},
            at, 0.025, 0.5, 91 + i);
    }
    AddChime(mix, Hz("C6"), 0.25, 0.7, 0.4);
    AddChime(mix, Hz("G6"), 0.33, 0.7, 0.45);
    AddChime(mix, Hz("C7"), 0.41, 0.8, 0.55);
    return Finish(std::move(mix), 1.05);
}

/// The drawer's "ka" (a noisy thunk) and the register bell's "ching": inharmonic partials with
/// a slightly detuned twin that makes the ring shimmer.
SampleBuffer CashRegisterBell() {
    SampleBuffer mix;
    AddNoise(mix, {.mHighPassHz = 300.0, .mLowPass = PitchSweep(2500.0), .mEnvelope = Envelope(0.001, 0.05, 0.0, 0.02)},
             0.004, 0.05, 0.5, 101);
    AddThump(mix, 180.0, 90.0, 0.004, 0.04, 0.4);
    AddNoise(mix,
             {.mHighPassHz = 3000.0, .mLowPass = PitchSweep(9000.0), .mEnvelope = Envelope(0.0005, 0.012, 0.0, 0.005)},
             0.045, 0.012, 0.3, 102);
    const double bellHz = 2100.0;
    const double strike = 0.06;
    AddBell(mix, bellHz, strike, 1.0, {{1.0, 1.0, 0.7}, {2.0, 0.25, 0.5}, {2.76, 0.35, 0.4}, {5.4, 0.15, 0.25}});
    AddBell(mix, bellHz * 1.004, strike, 0.5, {{1.0, 1.0, 0.6}});
    return Finish(std::move(mix), 0.95);
}

/// The big one for a rank-up: brassy triplet pickup, a leap to the dominant, then a held tonic
/// chord with bass, timpani thumps, a cymbal wash and glints.
SampleBuffer RankUpFanfare() {
    SampleBuffer mix;
    struct Note {
        const char* mName;
        double mAt;
        double mGate;
    };
    const Note lead[] = {
        {"C5", 0.005, 0.06}, {"C5", 0.09, 0.06}, {"C5", 0.17, 0.06}, {"G5", 0.26, 0.14}, {"C6", 0.46, 0.62}};
    for (const Note& note : lead) {
        const double hz = Hz(note.mName);
        const double vibrato = note.mGate > 0.3 ? 16.0 : 0.0;
        const Envelope envelope(0.006, 0.08, 0.75, 0.12);
        // Brass: a saw whose filter opens at the start of each note.
        Add(mix,
            Tone{.mWaveform = eWaveform::SAW,
                 .mPitch = PitchSweep(hz),
                 .mEnvelope = envelope,
                 .mGateSeconds = note.mGate,
                 .mGain = 0.45,
                 .mLowPass = PitchSweep(1200.0, 4200.0, 0.08),
                 .mFilterPoles = 2,
                 .mVibratoHz = 5.5,
                 .mVibratoCents = vibrato,
                 .mVibratoDelaySeconds = 0.15},
            note.mAt);
        const Chip chip{.mEnvelope = envelope, .mLowPass = PitchSweep(4000.0), .mVibratoCents = vibrato};
        AddChip(mix, chip, PitchSweep(hz), note.mAt, note.mGate, 0.45);
        AddChip(mix, chip, PitchSweep(hz * 0.5), note.mAt, note.mGate, 0.25);
    }
    const Envelope chordEnvelope(0.01, 0.1, 0.7, 0.35);
    for (const char* name : {"G4", "B4", "D5"}) {
        Add(mix,
            Tone{.mWaveform = eWaveform::TRIANGLE,
                 .mPitch = PitchSweep(Hz(name)),
                 .mEnvelope = chordEnvelope,
                 .mGateSeconds = 0.16,
                 .mGain = 0.25},
            0.26);
    }
    for (const char* name : {"C5", "E5", "G5"}) {
        Add(mix,
            Tone{.mWaveform = eWaveform::TRIANGLE,
                 .mPitch = PitchSweep(Hz(name)),
                 .mEnvelope = chordEnvelope,
                 .mGateSeconds = 0.62,
                 .mGain = 0.25},
            0.46);
    }
    const Note bass[] = {{"C3", 0.005, 0.2}, {"G2", 0.26, 0.16}, {"C3", 0.46, 0.6}};
    for (const Note& note : bass) {
        Add(mix,
            Tone{.mWaveform = eWaveform::TRIANGLE,
                 .mPitch = PitchSweep(Hz(note.mName)),
                 .mEnvelope = Envelope(0.005, 0.1, 0.8, 0.12),
                 .mGateSeconds = note.mGate,
                 .mGain = 0.6},
            note.mAt);
    }
    AddThump(mix, 160.0, 55.0, 0.005, 0.18, 0.7);
    AddThump(mix, 160.0, 55.0, 0.46, 0.22, 0.8);
    AddNoise(mix,
             {.mHighPassHz = 5000.0, .mLowPass = PitchSweep(12000.0), .mEnvelope = Envelope(0.002, 0.55, 0.0, 0.02)},
             0.46, 0.55, 0.25, 111);
    AddTwinkles(mix, 0.6, 1.15, 7, 0.14, 112);
    return Finish(std::move(mix), 1.5);
}

/// A rush of noise whose band sweeps up while it swells, cut off by a punchy hit: a thump, a burst
/// and a bright chord stab.
SampleBuffer CutInWhooshHit() {
    SampleBuffer mix;
    Add(mix,
        Tone{.mWaveform = eWaveform::NOISE,
             .mPitch = PitchSweep(cWhiteNoiseHz),
             .mEnvelope = Envelope(0.24, 0.02, 1.0, 0.05),
             .mGateSeconds = 0.28,
             .mGain = 0.9,
             .mLowPass = PitchSweep(400.0, 7000.0, 0.3),
             .mHighPass = PitchSweep(150.0, 2500.0, 0.3),
             .mFilterPoles = 2,
             .mSeed = 121},
        0.004);
    const double hit = 0.3;
    AddThump(mix, 220.0, 50.0, hit, 0.2, 1.0);
    AddNoise(mix, {.mHighPassHz = 800.0, .mLowPass = PitchSweep(6000.0), .mEnvelope = Envelope(0.001, 0.08, 0.0, 0.02)},
             hit, 0.08, 0.6, 122);
    const Chip stab{.mEnvelope = Envelope(0.002, 0.06, 0.5, 0.22)};
    for (const char* name : {"C5", "G5", "C6"}) {
        AddChip(mix, stab, PitchSweep(Hz(name)), hit, 0.05, 0.35);
    }
    return Finish(std::move(mix), 0.8);
}

/// Paper flicked over: a faint catch of the edge, then the sheet brushing past.
SampleBuffer PageFlick() {
    SampleBuffer mix;
    AddNoise(mix,
             {.mHighPassHz = 1500.0,
              .mLowPass = PitchSweep(3000.0, 8000.0, 0.02),
              .mEnvelope = Envelope(0.002, 0.02, 0.0, 0.005)},
             0.003, 0.02, 0.5, 131);
    AddNoise(mix,
             {.mHighPassHz = 1500.0,
              .mLowPass = PitchSweep(8000.0, 3000.0, 0.05),
              .mEnvelope = Envelope(0.003, 0.05, 0.0, 0.01)},
             0.028, 0.05, 1.0, 132);
    return Finish(std::move(mix), 0.14);
}

/// Air brakes letting off (high hiss that darkens) and the train settling into its slot with a
/// low clunk and a tick of metal.
SampleBuffer BrakeHissClunk() {
    SampleBuffer mix;
    AddNoise(mix,
             {.mHighPassHz = 2500.0,
              .mLowPass = PitchSweep(9000.0, 4000.0, 0.25),
              .mEnvelope = Envelope(0.01, 0.08, 0.6, 0.1)},
             0.004, 0.2, 0.5, 141);
    const double clunk = 0.24;
    AddThump(mix, 150.0, 60.0, clunk, 0.14, 1.0);
    AddNoise(mix, {.mHighPassHz = 60.0, .mLowPass = PitchSweep(700.0), .mEnvelope = Envelope(0.001, 0.04, 0.0, 0.01)},
             clunk, 0.04, 0.6, 142);
    Add(mix,
        Tone{.mWaveform = eWaveform::TRIANGLE,
             .mPitch = PitchSweep(500.0, 250.0, 0.02),
             .mEnvelope = Envelope(0.0005, 0.03, 0.0, 0.01),
             .mGateSeconds = 0.03,
             .mGain = 0.3},
        clunk);
    return Finish(std::move(mix), 0.6);
}

/// "Tik-tik-tik": eight small clicks, alternating high and low like a box rocking, slightly uneven
/// and getting louder as the box is about to burst.
SampleBuffer BoxRattle() {
    SampleBuffer mix;
    NoiseSource jitter(151);
    constexpr int cTicks = 8;
    for (int i = 0; i < cTicks; ++i) {
        const double at = 0.006 + 0.055 * i + 0.005 * jitter.Next();
        const double hz = (i % 2 == 0 ? 2500.0 : 2000.0) * (1.0 + 0.03 * jitter.Next());
        const double gain = 0.6 + 0.4 * i / (cTicks - 1);
        Add(mix,
            Tone{.mWaveform = eWaveform::SQUARE,
                 .mPitch = PitchSweep(hz),
                 .mEnvelope = Envelope(0.0005, 0.012, 0.0, 0.004),
                 .mGateSeconds = 0.012,
                 .mGain = 0.6 * gain,
                 .mLowPass = PitchSweep(6000.0)},
            at);
        Add(mix,
            Tone{.mWaveform = eWaveform::TRIANGLE,
                 .mPitch = PitchSweep(600.0),
                 .mEnvelope = Envelope(0.0005, 0.015, 0.0, 0.005),
                 .mGateSeconds = 0.015,
                 .mGain = 0.3 * gain},
            at);
        AddNoise(
            mix,
            {.mHighPassHz = 3000.0, .mLowPass = PitchSweep(10000.0), .mEnvelope = Envelope(0.0003, 0.008, 0.0, 0.003)},
            at, 0.008, 0.5 * gain, 152 + static_cast<std::uint32_t>(i));
    }
    return Finish(std::move(mix), 0.5);
}

/// "Bonk-bonk": two short, soft, falling low notes, the game's "that will not go there". Low and
/// dull on purpose, so it reads as a no without sounding like an error alarm.
SampleBuffer RefusedBonkBonk() {
    SampleBuffer mix;
    const Chip dull{.mDuty = 0.5, .mEnvelope = Envelope(0.003, 0.05, 0.5, 0.04), .mLowPass = PitchSweep(1400.0)};
    AddChip(mix, dull, PitchSweep(Hz("D4") * 1.04, Hz("D4"), 0.03), 0.004, 0.06, 0.9);
    AddChip(mix, dull, PitchSweep(Hz("A3") * 1.04, Hz("A3"), 0.03), 0.11, 0.09, 1.0);
    AddThump(mix, 180.0, 90.0, 0.004, 0.05, 0.35);
    AddThump(mix, 140.0, 70.0, 0.11, 0.06, 0.4);
    return Finish(std::move(mix), 0.32);
}

/// A train tipped into the scrap bin: a hollow metal clank and a short crunch, then the two coin
/// notes of an income, smaller, for the scrap money.
SampleBuffer ScrapClankCoins() {
    SampleBuffer mix;
    AddThump(mix, 220.0, 70.0, 0.004, 0.16, 1.0);
    AddBell(mix, Hz("F3"), 0.004, 0.45, {{1.0, 0.6, 0.12}, {2.76, 0.4, 0.08}, {5.4, 0.25, 0.05}});
    AddNoise(mix,
             {.mHighPassHz = 400.0,
              .mLowPass = PitchSweep(5000.0, 1500.0, 0.12),
              .mEnvelope = Envelope(0.001, 0.06, 0.3, 0.05)},
             0.01, 0.1, 0.55, 171);
    AddNoise(mix,
             {.mHighPassHz = 1500.0, .mLowPass = PitchSweep(8000.0), .mEnvelope = Envelope(0.0005, 0.02, 0.0, 0.01)},
             0.07, 0.02, 0.35, 172);
    const Chip coin{.mEnvelope = Envelope(0.002, 0.04, 0.7, 0.015), .mLowPass = PitchSweep(7000.0)};
    AddChip(mix, coin, PitchSweep(Hz("B5")), 0.2, 0.05, 0.5);
    const Chip ring{.mEnvelope = Envelope(0.002, 0.25, 0.0, 0.2), .mLowPass = PitchSweep(7000.0)};
    AddChip(mix, ring, PitchSweep(Hz("E6")), 0.255, 0.06, 0.55);
    return Finish(std::move(mix), 0.6);
}

/// A prize box comes down on its slot: a short falling whistle, a padded wooden thud, and one
/// bright bell note that says "yours". Played once per box, so four boxes make a little run.
SampleBuffer PrizeBoxDrop() {
    SampleBuffer mix;
    const Chip whistle{.mDuty = 0.5, .mEnvelope = Envelope(0.004, 0.05, 0.6, 0.02), .mLowPass = PitchSweep(4000.0)};
    AddChip(mix, whistle, PitchSweep(Hz("A5"), Hz("A4"), 0.09), 0.0, 0.09, 0.35);
    AddThump(mix, 170.0, 60.0, 0.1, 0.12, 1.0);
    AddNoise(mix,
             {.mHighPassHz = 200.0,
              .mLowPass = PitchSweep(2500.0, 800.0, 0.06),
              .mEnvelope = Envelope(0.001, 0.04, 0.0, 0.03)},
             0.1, 0.04, 0.45, 181);
    AddBell(mix, Hz("E6"), 0.13, 0.35, {{1.0, 0.6, 0.2}, {2.0, 0.25, 0.1}});
    return Finish(std::move(mix), 0.45);
}

} // namespace

SampleBuffer SoundEffects::Recipe::Render() const {
    SampleBuffer sound = mRender();
    sound.NormalisePeak(SampleBuffer::DecibelsToGain(mPeakDecibels));
    return sound;
}

const std::vector<SoundEffects::Recipe>& SoundEffects::All() {
    static const std::vector<Recipe> cRecipes = {
        {"Sound/SE/train_se01.wav", "a train departs / title start", 0.7, 1.0, -9.0, DepartureWhistle},
        {"Sound/SE/train_se02.wav", "a train earns coins at the start area", 0.3, 0.6, -10.0, CoinChaChing},
        {"Sound/SE/train_se03.wav", "a box opens into a train", 0.6, 1.0, -9.0, BoxPopArpeggio},
        {"Sound/SE/train_se04.wav", "a merge completes", 0.9, 1.4, -8.0, MergeChordSweep},
        {"Sound/SE/train_se05.wav", "a window opens", 0.1, 0.3, -13.0, WindowOpenPwip},
        {"Sound/SE/train_se06.wav", "a window closes", 0.1, 0.3, -13.0, WindowClosePwop},
        {"Sound/SE/train_se07.wav", "a new train is revealed", 1.3, 1.5, -8.0, RevealFanfare},
        {"Sound/SE/train_se08.wav", "an item's purchase page opens", 0.4, 0.8, -11.0, PurchasePageChime},
        {"Sound/SE/train_se09.wav", "the yard grows at a rank-up", 0.8, 1.2, -9.0, YardBuildClackChime},
        {"Sound/SE/train_se10.wav", "a purchase in the shop", 0.7, 1.1, -9.0, CashRegisterBell},
        {"Sound/SE/train_se11.wav", "the rank-up window", 1.3, 1.5, -8.0, RankUpFanfare},
        {"Sound/SE/train_se12.wav", "a cut-in is shown", 0.6, 1.0, -9.0, CutInWhooshHit},
        {"Sound/SE/train_se13.wav", "a page of the train book turns", 0.1, 0.25, -13.0, PageFlick},
        {"Sound/SE/train_se14.wav", "a train returns to its slot", 0.4, 0.8, -10.0, BrakeHissClunk},
        {"Sound/SE/train_se15.wav", "a box is about to open", 0.4, 0.7, -11.0, BoxRattle},
        {"Sound/SE/train_se_refuse.wav", "a drop is refused and the train goes home", 0.2, 0.4, -11.0, RefusedBonkBonk},
        {"Sound/SE/train_se_scrap.wav", "a train is scrapped in the bin", 0.4, 0.8, -9.0, ScrapClankCoins},
        {"Sound/SE/train_se_drop.wav", "a drone's prize box lands", 0.3, 0.7, -10.0, PrizeBoxDrop},
    };
    return cRecipes;
}

} // namespace sfxgen
