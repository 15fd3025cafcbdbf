#pragma once

#include <string_view>
#include <vector>

namespace sfxgen {

/// A phrase of notes on a step grid (the music uses sixteenth-note steps), written as text so the
/// tune can be read and edited in the source:
///  - Parse:  "E5:3 G5 C6:4 -:2 ..."  note name with octave (C4 = middle C = MIDI 60, sharps '#',
///            flats 'b'), ':' and a length in steps (default 1), '-' for a rest. '|' is a bar line,
///            there only for the reader.
///  - Grid:   "X.x.X.x." one character per step for one drum: 'X' accent, 'x' normal, 'o' ghost
///            (softly brushed), '.' nothing. Spaces and '|' are ignored.
class NotePattern {
public:
    struct Note {
        int mStep = 0; ///< start, in steps from the pattern's start
        int mLengthSteps = 1;
        int mMidiNote = 60;
        double mVelocity = 1.0; ///< 0..1
    };

    /// Throws std::invalid_argument naming the bad token.
    static NotePattern Parse(std::string_view text);
    /// Throws std::invalid_argument on an unknown character.
    static NotePattern Grid(std::string_view cells, int midiNote);
    /// "C4" -> 60, "F#4" -> 66, "Bb3" -> 58. Throws std::invalid_argument.
    static int MidiFromName(std::string_view name);
    /// Equal temperament around A4 = 440 Hz.
    static double MidiToHz(double midiNote);

    /// Appends other after this pattern's end.
    NotePattern& Then(const NotePattern& other);
    /// This pattern played times times in a row.
    NotePattern Repeated(int times) const;

    int LengthSteps() const { return mLengthSteps; }
    const std::vector<Note>& Notes() const { return mNotes; }

private:
    std::vector<Note> mNotes;
    int mLengthSteps = 0;
};

} // namespace sfxgen
