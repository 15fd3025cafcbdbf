#include "Music.h"

#include "FeedbackDelay.h"
#include "Instrument.h"
#include "NotePattern.h"
#include "Sequencer.h"

#include <array>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace sfxgen {

namespace {

constexpr int cStepsPerBar = Music::cBeatsPerBar * Music::cStepsPerBeat;
constexpr int cStepsPerHalfBar = cStepsPerBar / 2;
constexpr int cDrumNote = 60; // drums ignore pitch; any note will do

// --- the tune ---------------------------------------------------------------------------------
// One line per bar, sixteenth-note steps (16 to a bar). A (bars 1-8) states the tune, B (9-16)
// relaxes into longer notes, A' (17-24) restates it and turns on the dominant to lead back to bar 1.

constexpr std::array<const char*, 8> cMelodyA = {
    "E5:3 G5 C6:4 B5:2 A5:2 G5:4",   // C
    "A5:3 G5 E5:4 C5:2 D5:2 E5:4",   // Am
    "F5:3 A5 C6:4 A5:2 G5:2 F5:4",   // F
    "G5:6 -:2 D5:2 E5:2 F5:2 G5:2",  // G
    "E5:3 G5 C6:4 D6:2 E6:2 D6:4",   // C
    "C6:3 B5 A5:4 E5:2 G5:2 A5:4",   // Am
    "F5:2 A5:2 D6:4 B5:2 G5:2 D5:4", // Dm G
    "C5:2 E5:2 G5:2 C6:6 -:4",       // C
};

constexpr std::array<const char*, 8> cMelodyB = {
    "A5:6 G5:2 F5:4 C5:4",                // F
    "D5:6 E5:2 G5:4 B5:4",                // G
    "B5:6 A5:2 G5:4 E5:4",                // Em
    "A5:8 -:4 C6:2 B5:2",                 // Am
    "A5:6 G5:2 F5:4 A5:4",                // F
    "G5:6 F5:2 D5:4 B4:4",                // G
    "C5:2 E5:2 G5:2 C6:2 E6:4 D6:2 C6:2", // C
    "B5:4 G5:4 D5:4 -:4",                 // G
};

// The last bar of A' hangs on G7 so the loop falls back into bar 1 (F resolving to E over C).
constexpr const char* cMelodyTurnaround = "D6:4 B5:2 G5:2 F5:4 D5:4";

// Two chords per bar (one per half bar), bar lines for the reader.
constexpr const char* cHarmony = "C C | Am Am | F F | G G | C C | Am Am | Dm G | C C | "
                                 "F F | G G | Em Em | Am Am | F F | G G | C C | G G | "
                                 "C C | Am Am | F F | G G | C C | Am Am | Dm G | G G7";

struct Chord {
    const char* mName;
    int mBass;                   ///< root for the bass line, MIDI
    std::array<int, 3> mVoicing; ///< close voicing around middle C for the comping, MIDI
};

constexpr std::array<Chord, 7> cChords = {{
    {"C", 48, {60, 64, 67}},
    {"Am", 45, {60, 64, 69}},
    {"F", 41, {60, 65, 69}},
    {"G", 43, {59, 62, 67}},
    {"Dm", 50, {62, 65, 69}},
    {"Em", 52, {59, 64, 67}},
    {"G7", 43, {59, 65, 67}},
}};

std::vector<Chord> ParseHarmony(const std::string& text) {
    std::vector<Chord> chords;
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        if (word == "|") {
            continue;
        }
        bool found = false;
        for (const Chord& chord : cChords) {
            if (word == chord.mName) {
                chords.push_back(chord);
                found = true;
            }
        }
        if (!found) {
            throw std::invalid_argument("unknown chord " + word);
        }
    }
    return chords;
}

enum class eSection { A, B };

eSection SectionOfBar(int bar) { return bar >= 8 && bar < 16 ? eSection::B : eSection::A; }

// --- the band ---------------------------------------------------------------------------------

Instrument Lead() {
    const Envelope envelope(0.006, 0.12, 0.65, 0.09);
    return Instrument({
        {.mTone = {.mWaveform = eWaveform::SQUARE,
                   .mDuty = 0.25,
                   .mEnvelope = envelope,
                   .mGain = 0.5,
                   .mLowPass = PitchSweep(3800.0),
                   .mVibratoHz = 5.5,
                   .mVibratoCents = 10.0,
                   .mVibratoDelaySeconds = 0.18}},
        {.mTone = {.mWaveform = eWaveform::TRIANGLE,
                   .mEnvelope = envelope,
                   .mGain = 0.35,
                   .mVibratoHz = 5.5,
                   .mVibratoCents = 10.0,
                   .mVibratoDelaySeconds = 0.18}},
    });
}

Instrument Bass() {
    const Envelope envelope(0.004, 0.1, 0.75, 0.05);
    return Instrument({
        {.mTone = {.mWaveform = eWaveform::TRIANGLE, .mEnvelope = envelope, .mGain = 0.8}},
        {.mTone =
             {.mWaveform = eWaveform::SQUARE, .mEnvelope = envelope, .mGain = 0.25, .mLowPass = PitchSweep(700.0)}},
    });
}

/// Short offbeat chord stabs: the bounce of the A sections.
Instrument Comp() {
    const Envelope envelope(0.004, 0.09, 0.35, 0.06);
    return Instrument({
        {.mTone = {.mWaveform = eWaveform::SQUARE,
                   .mDuty = 0.25,
                   .mEnvelope = envelope,
                   .mGain = 0.35,
                   .mLowPass = PitchSweep(2200.0)}},
        {.mTone = {.mWaveform = eWaveform::TRIANGLE, .mEnvelope = envelope, .mGain = 0.25}},
    });
}

/// Held chords for the B section; two slightly detuned triangles give a gentle chorus.
Instrument Pad() {
    const Envelope envelope(0.08, 0.3, 0.6, 0.3);
    return Instrument({
        {.mTone = {.mWaveform = eWaveform::TRIANGLE, .mEnvelope = envelope, .mGain = 0.4}},
        {.mTone = {.mWaveform = eWaveform::TRIANGLE,
                   .mPitch = PitchSweep(440.0 * 1.003),
                   .mEnvelope = envelope,
                   .mGain = 0.25}},
        {.mTone =
             {.mWaveform = eWaveform::SQUARE, .mEnvelope = envelope, .mGain = 0.12, .mLowPass = PitchSweep(1200.0)}},
    });
}

/// A little glockenspiel: every strike rings the same 0.35 s however short the note.
Instrument Glock() {
    return Instrument({
        {.mTone = {.mWaveform = eWaveform::SINE, .mEnvelope = Envelope(0.001, 0.35, 0.0, 0.01), .mGain = 0.6},
         .mFixedGateSeconds = 0.35},
        {.mTone = {.mWaveform = eWaveform::SINE,
                   .mPitch = PitchSweep(440.0 * 4.0),
                   .mEnvelope = Envelope(0.001, 0.12, 0.0, 0.01),
                   .mGain = 0.12},
         .mFixedGateSeconds = 0.12},
        {.mTone = {.mWaveform = eWaveform::TRIANGLE, .mEnvelope = Envelope(0.001, 0.2, 0.0, 0.01), .mGain = 0.15},
         .mFixedGateSeconds = 0.2},
    });
}

Instrument Kick() {
    return Instrument({
        {.mTone = {.mWaveform = eWaveform::SINE,
                   .mPitch = PitchSweep(150.0, 48.0, 0.05),
                   .mEnvelope = Envelope(0.001, 0.16, 0.0, 0.02),
                   .mGain = 1.0},
         .mFollowsNote = false,
         .mFixedGateSeconds = 0.16},
        {.mTone = {.mWaveform = eWaveform::NOISE,
                   .mPitch = PitchSweep(cSampleRate),
                   .mEnvelope = Envelope(0.0005, 0.01, 0.0, 0.005),
                   .mGain = 0.15,
                   .mLowPass = PitchSweep(2000.0)},
         .mFollowsNote = false,
         .mFixedGateSeconds = 0.01},
    });
}

/// A brush on the snare: soft noise with a hint of drum body.
Instrument Brush() {
    return Instrument({
        {.mTone = {.mWaveform = eWaveform::NOISE,
                   .mPitch = PitchSweep(cSampleRate),
                   .mEnvelope = Envelope(0.003, 0.14, 0.0, 0.03),
                   .mGain = 0.6,
                   .mLowPass = PitchSweep(5000.0),
                   .mHighPass = PitchSweep(900.0)},
         .mFollowsNote = false,
         .mFixedGateSeconds = 0.14},
        {.mTone = {.mWaveform = eWaveform::TRIANGLE,
                   .mPitch = PitchSweep(220.0, 180.0, 0.03),
                   .mEnvelope = Envelope(0.001, 0.05, 0.0, 0.01),
                   .mGain = 0.2},
         .mFollowsNote = false,
         .mFixedGateSeconds = 0.05},
    });
}

/// The "chugga": a short swish of band-limited noise; its slow-ish attack (4 ms) makes it a brush
/// rather than a tick.
Instrument Chugga() {
    return Instrument({
        {.mTone = {.mWaveform = eWaveform::NOISE,
                   .mPitch = PitchSweep(cSampleRate),
                   .mEnvelope = Envelope(0.004, 0.06, 0.0, 0.02),
                   .mGain = 1.0,
                   .mLowPass = PitchSweep(4200.0),
                   .mHighPass = PitchSweep(700.0),
                   .mFilterPoles = 2},
         .mFollowsNote = false,
         .mFixedGateSeconds = 0.06},
    });
}

// --- the arrangement --------------------------------------------------------------------------

void PlaceMelody(Sequencer& sequencer, int track) {
    for (int bar = 0; bar < Music::cBars; ++bar) {
        const int inSection = bar % 8;
        const char* line = SectionOfBar(bar) == eSection::B ? cMelodyB[inSection] : cMelodyA[inSection];
        if (bar == Music::cBars - 1) {
            line = cMelodyTurnaround;
        }
        const NotePattern pattern = NotePattern::Parse(line);
        if (pattern.LengthSteps() != cStepsPerBar) {
            throw std::logic_error("melody bar " + std::to_string(bar + 1) + " is not one bar long");
        }
        sequencer.Place(track, pattern, bar * cStepsPerBar);
    }
}

void PlaceHarmony(Sequencer& sequencer, const std::vector<Chord>& chords, int bass, int comp, int pad, int glock) {
    for (int half = 0; half < static_cast<int>(chords.size()); ++half) {
        const Chord& chord = chords[half];
        const int start = half * cStepsPerHalfBar;
        const int bar = half / 2;
        const bool inB = SectionOfBar(bar) == eSection::B;

        // Bass: "boom-ba boom" (root, root, fifth) in the A sections, a lazier root-fifth in B.
        if (inB) {
            sequencer.AddNote(bass, {start, 5, chord.mBass, 1.0});
            sequencer.AddNote(bass, {start + 6, 2, chord.mBass + 7, 0.8});
        } else {
            sequencer.AddNote(bass, {start, 3, chord.mBass, 1.0});
            sequencer.AddNote(bass, {start + 3, 1, chord.mBass, 0.6});
            sequencer.AddNote(bass, {start + 4, 4, chord.mBass + 7, 0.85});
        }

        for (int note : chord.mVoicing) {
            if (inB) {
                sequencer.AddNote(pad, {start, cStepsPerHalfBar, note, 0.8});
            } else {
                // Offbeat stabs on the "and" of each beat.
                sequencer.AddNote(comp, {start + 2, 2, note, 1.0});
                sequencer.AddNote(comp, {start + 6, 2, note, 0.85});
            }
        }

        // Glockenspiel arpeggios from B onwards, an octave above the chords: up and back in eighths.
        if (bar >= 8) {
            const std::array<int, 4> order = {0, 1, 2, 1};
            for (int i = 0; i < 4; ++i) {
                sequencer.AddNote(glock, {start + 2 * i, 2, chord.mVoicing[order[i]] + 12, i == 0 ? 1.0 : 0.7});
            }
        }
    }
}

void PlaceDrums(Sequencer& sequencer, int kick, int brush, int chugga) {
    for (int bar = 0; bar < Music::cBars; ++bar) {
        const int start = bar * cStepsPerBar;
        const bool inB = SectionOfBar(bar) == eSection::B;
        const bool phraseEnd = bar % 8 == 7;
        sequencer.Place(kick, NotePattern::Grid(inB ? "X... .... x... ...." : "X... .... X... ..x.", cDrumNote), start);
        sequencer.Place(brush, NotePattern::Grid(phraseEnd ? ".... X... .... XoXX" : ".... X... .... X...", cDrumNote),
                        start);
        // Wheels over rail joints: CHUG-ga-chug-ga on every beat.
        sequencer.Place(chugga, NotePattern::Grid(inB ? "xoxo xoxo xoxo xoxo" : "Xoxo Xoxo Xoxo Xoxo", cDrumNote),
                        start);
    }
}

} // namespace

std::size_t Music::SamplesPerBar() {
    return static_cast<std::size_t>(60LL * cSampleRate * cBeatsPerBar / cBeatsPerMinute);
}

SampleBuffer Music::RenderBgm() {
    Sequencer sequencer(cBeatsPerMinute, cBeatsPerBar, cStepsPerBeat, cBars);
    const double eighth = 60.0 / cBeatsPerMinute / 2.0;
    // Dotted-eighth echo (0.375 s) on the melody: the repeats fall between the notes.
    const int lead = sequencer.AddTrack(Lead(), 0.5, 0.9, FeedbackDelay(eighth * 1.5, 0.32, 0.28, 2500.0));
    const int bass = sequencer.AddTrack(Bass(), 0.31, 0.8);
    const int comp = sequencer.AddTrack(Comp(), 0.31, 0.7);
    const int pad = sequencer.AddTrack(Pad(), 0.2, 0.95);
    const int glock = sequencer.AddTrack(Glock(), 0.22, 1.0, FeedbackDelay(eighth * 1.5, 0.3, 0.3, 3000.0));
    const int kick = sequencer.AddTrack(Kick(), 0.5, 1.0);
    const int brush = sequencer.AddTrack(Brush(), 0.7, 1.0);
    const int chugga = sequencer.AddTrack(Chugga(), 0.9, 1.0);

    PlaceMelody(sequencer, lead);
    const std::vector<Chord> chords = ParseHarmony(cHarmony);
    if (chords.size() != 2 * cBars) {
        throw std::logic_error("the harmony needs two chords for each of the " + std::to_string(cBars) + " bars");
    }
    PlaceHarmony(sequencer, chords, bass, comp, pad, glock);
    PlaceDrums(sequencer, kick, brush, chugga);

    SampleBuffer mix = sequencer.Render();
    // No fades: the loop must run straight into itself. Only sample-by-sample processing follows,
    // which keeps the join as smooth as the rendered loop.
    mix.NormalisePeak(1.0);
    mix.SoftClip(0.8, 1.0);
    mix.NormalisePeak(SampleBuffer::DecibelsToGain(cPeakDecibels));
    return mix;
}

} // namespace sfxgen
