/*
 * Collects notes per track and renders them into a loop of fixed length. The constructor settles
 * that length first, because step positions and the buffers in Render derive from it. AddTrack
 * hands out the index that Place and AddNote take, and Place sends its notes through AddNote,
 * which holds the range checks. Render gives each track its own bus, so an echo hears that track
 * alone before its gain is applied.
 */
#include "Sequencer.h"

#include "SampleBuffer.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

namespace sfxgen {

Sequencer::Sequencer(int beatsPerMinute, int beatsPerBar, int stepsPerBeat, int bars)
    : mBeatsPerMinute(beatsPerMinute), mBeatsPerBar(beatsPerBar), mStepsPerBeat(stepsPerBeat), mBars(bars) {
    if (beatsPerMinute <= 0 || beatsPerBar <= 0 || stepsPerBeat <= 0 || bars <= 0) {
        throw std::invalid_argument("tempo, metre and length must be positive");
    }
    // samples = bars * beats per bar * 60 s * 44100 Hz / bpm, exact in integers.
    const long long numerator = 60LL * cSampleRate * beatsPerBar * bars;
    // With 4 beats per bar and 8 bars, 120 BPM gives 84672000 / 120 = 705600 samples, while 130
    // BPM leaves a remainder and throws.
    if (numerator % beatsPerMinute != 0) {
        throw std::invalid_argument("a loop of " + std::to_string(bars) + " bars at " + std::to_string(beatsPerMinute) +
                                    " BPM is not a whole number of samples");
    }
    mLengthSamples = static_cast<std::size_t>(numerator / beatsPerMinute);
}

int Sequencer::AddTrack(Instrument instrument, double gain, double legato, std::optional<FeedbackDelay> echo) {
    mTracks.push_back(Track{std::move(instrument), gain, legato, std::move(echo), {}});
    return static_cast<int>(mTracks.size()) - 1;
}

void Sequencer::Place(int track, const NotePattern& pattern, int startStep, int transposeSemitones) {
    // Each note is a copy, so the pattern can be placed again elsewhere. If one is rejected, those
    // before it stay scheduled.
    for (NotePattern::Note note : pattern.Notes()) {
        note.mStep += startStep;
        note.mMidiNote += transposeSemitones;
        AddNote(track, note);
    }
}

void Sequencer::AddNote(int track, const NotePattern::Note& note) {
    if (track < 0 || track >= static_cast<int>(mTracks.size())) {
        throw std::out_of_range("no track " + std::to_string(track));
    }
    // Only the start is checked; a note may ring past the end because Render wraps it.
    if (note.mStep < 0 || note.mStep >= TotalSteps()) {
        throw std::out_of_range("note at step " + std::to_string(note.mStep) + " is outside the " +
                                std::to_string(TotalSteps()) + "-step loop");
    }
    mTracks[track].mNotes.push_back(note);
}

double Sequencer::StepSeconds() const { return 60.0 / (static_cast<double>(mBeatsPerMinute) * mStepsPerBeat); }

std::size_t Sequencer::StepToSample(int step) const {
    // Counting from the loop's start keeps rounding errors from adding up: with 705600 samples and
    // 128 steps, step 1 is 5512.5 and rounds to 5513, yet step 2 is exactly 11025. The modulo maps
    // a step equal to TotalSteps() to sample 0.
    const double exact = static_cast<double>(step) * static_cast<double>(mLengthSamples) / TotalSteps();
    return static_cast<std::size_t>(std::llround(exact)) % mLengthSamples;
}

SampleBuffer Sequencer::Render() const {
    SampleBuffer mix(mLengthSamples);
    for (std::size_t trackIndex = 0; trackIndex < mTracks.size(); ++trackIndex) {
        const Track& track = mTracks[trackIndex];
        SampleBuffer bus(mLengthSamples);
        for (std::size_t noteIndex = 0; noteIndex < track.mNotes.size(); ++noteIndex) {
            const NotePattern::Note& note = track.mNotes[noteIndex];
            // At 120 BPM and 4 steps per beat, a 2-step note with legato 0.8 is held for 2 * 0.125
            // * 0.8 = 0.2 s.
            const double gate = note.mLengthSteps * StepSeconds() * track.mLegato;
            // A fixed mix of track and note number: noise differs per hit yet every render matches.
            const auto seed = static_cast<std::uint32_t>((trackIndex + 1) * 2654435761u + noteIndex * 40503u + 1u);
            const SampleBuffer sound = track.mInstrument.Play(note.mMidiNote, gate, note.mVelocity, seed);
            bus.MixInLooped(sound, StepToSample(note.mStep));
        }
        if (track.mEcho) {
            // Processing a copy leaves the track's stored echo as it was, so the next Render
            // starts from the same state.
            FeedbackDelay echo = *track.mEcho;
            echo.ProcessLoop(bus);
        }
        mix.MixIn(bus, 0, track.mGain);
    }
    return mix;
}

} // namespace sfxgen
