#pragma once

#include "FeedbackDelay.h"
#include "Instrument.h"
#include "NotePattern.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace sfxgen {

class SampleBuffer;

/// Plays note patterns on instrument tracks into one seamless loop of whole bars. Everything is
/// rendered around a circle: a note that rings past the last bar, and the echoes of the last bar,
/// come back in over the first one, so the game can repeat the file forever without a seam.
class Sequencer {
public:
    /// Throws std::invalid_argument unless the loop is a whole number of samples long: a loop
    /// rounded to the nearest sample would drift against its own beat on every repeat.
    Sequencer(int beatsPerMinute, int beatsPerBar, int stepsPerBeat, int bars);

    /// gain scales the whole track; legato 0..1 is how much of each note's length it is held
    /// (below 1 repeated notes are re-articulated); echo, if any, is applied to the track alone.
    /// Returns the track's index for Place.
    int AddTrack(Instrument instrument, double gain, double legato, std::optional<FeedbackDelay> echo = std::nullopt);
    /// Schedules the pattern on a track from startStep, transposed by semitones. Throws
    /// std::out_of_range for an unknown track or a note starting outside the loop.
    void Place(int track, const NotePattern& pattern, int startStep, int transposeSemitones = 0);
    /// Schedules one note (its step counted from the loop's start); same errors as Place.
    void AddNote(int track, const NotePattern::Note& note);

    int StepsPerBar() const { return mBeatsPerBar * mStepsPerBeat; }
    int TotalSteps() const { return StepsPerBar() * mBars; }
    double StepSeconds() const;
    /// First sample of a step (rounded: steps need not be whole samples, the loop always is).
    std::size_t StepToSample(int step) const;
    std::size_t LengthSamples() const { return mLengthSamples; }

    /// The mixed loop, unnormalised.
    SampleBuffer Render() const;

private:
    struct Track {
        Instrument mInstrument;
        double mGain;
        double mLegato;
        std::optional<FeedbackDelay> mEcho;
        std::vector<NotePattern::Note> mNotes;
    };

    int mBeatsPerMinute;
    int mBeatsPerBar;
    int mStepsPerBeat;
    int mBars;
    std::size_t mLengthSamples = 0;
    std::vector<Track> mTracks;
};

} // namespace sfxgen
