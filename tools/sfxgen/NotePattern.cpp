/*
 * Turns written tunes and drum grids into lists of timed notes. Parse and Grid both use the
 * pattern's running length as a cursor: a note starts at the current length, then the length
 * grows, so rests and silent cells move time on without storing a note. Then and Repeated join
 * finished patterns by the same rule. Text that can't be read throws, so a half-built pattern is
 * never returned.
 */
#include "NotePattern.h"

#include <cctype>
#include <cmath>
#include <stdexcept>
#include <string>

namespace sfxgen {

namespace {

constexpr double cAccent = 1.0;
constexpr double cNormal = 0.6;
constexpr double cGhost = 0.3;

std::invalid_argument BadToken(std::string_view what, std::string_view token) {
    return std::invalid_argument(std::string(what) + " '" + std::string(token) + "'");
}

// Four digits at most keeps the value within 9999, so the sum below cannot overflow an int. A sign
// fails the digit test, and zero is refused at the end.
int ParseLength(std::string_view digits, std::string_view token) {
    if (digits.empty() || digits.size() > 4) {
        throw BadToken("bad note length in", token);
    }
    int value = 0;
    for (char c : digits) {
        if (!std::isdigit(static_cast<unsigned char>(c))) {
            throw BadToken("bad note length in", token);
        }
        value = value * 10 + (c - '0');
    }
    if (value <= 0) {
        throw BadToken("note length must be positive in", token);
    }
    return value;
}

} // namespace

// Bb3 gives 11 - 1 = 10, then (3 + 1) * 12 + 10 = 58. An accidental may cross the octave: Cb4 is
// 59, one below C4.
int NotePattern::MidiFromName(std::string_view name) {
    // Semitones above C for the letters A..G.
    static constexpr int cLetterOffsets[7] = {9, 11, 0, 2, 4, 5, 7};
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') {
        throw BadToken("bad note name", name);
    }
    int semitone = cLetterOffsets[name[0] - 'A'];
    std::size_t position = 1;
    if (name[position] == '#') {
        ++semitone;
        ++position;
    } else if (name[position] == 'b') {
        --semitone;
        ++position;
    }
    // The length test must come first: for "C#" position is already 2, past the last character. It
    // also limits the octave to one digit.
    if (position + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[position]))) {
        throw BadToken("bad note name", name);
    }
    const int octave = name[position] - '0';
    return (octave + 1) * 12 + semitone;
}

double NotePattern::MidiToHz(double midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0); }

NotePattern NotePattern::Parse(std::string_view text) {
    NotePattern pattern;
    std::size_t position = 0;
    while (position < text.size()) {
        if (std::isspace(static_cast<unsigned char>(text[position])) || text[position] == '|') {
            ++position;
            continue;
        }
        std::size_t end = position;
        while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end])) && text[end] != '|') {
            ++end;
        }
        const std::string_view token = text.substr(position, end - position);
        position = end;

        const std::size_t colon = token.find(':');
        // Without a colon the count is npos, which makes substr take the whole token as the name.
        const std::string_view name = token.substr(0, colon);
        const int length = colon == std::string_view::npos ? 1 : ParseLength(token.substr(colon + 1), token);
        if (name != "-") {
            pattern.mNotes.push_back({pattern.mLengthSteps, length, MidiFromName(name), cAccent});
        }
        pattern.mLengthSteps += length;
    }
    return pattern;
}

NotePattern NotePattern::Grid(std::string_view cells, int midiNote) {
    NotePattern pattern;
    for (char cell : cells) {
        double velocity = 0.0;
        switch (cell) {
        case ' ':
        case '|':
            // Continues the for loop, not just the switch, so separators skip the step increment
            // at the bottom.
            continue;
        case '.':
            break;
        case 'X':
            velocity = cAccent;
            break;
        case 'x':
            velocity = cNormal;
            break;
        case 'o':
            velocity = cGhost;
            break;
        default:
            throw BadToken("bad drum grid cell", std::string_view(&cell, 1));
        }
        if (velocity > 0.0) {
            pattern.mNotes.push_back({pattern.mLengthSteps, 1, midiNote, velocity});
        }
        ++pattern.mLengthSteps;
    }
    return pattern;
}

NotePattern& NotePattern::Then(const NotePattern& other) {
    // Each note is copied before it is shifted, leaving other as it was. The length may grow only
    // after the loop, or later notes would shift too far.
    for (Note note : other.mNotes) {
        note.mStep += mLengthSteps;
        mNotes.push_back(note);
    }
    mLengthSteps += other.mLengthSteps;
    return *this;
}

// Zero or negative times gives an empty pattern.
NotePattern NotePattern::Repeated(int times) const {
    NotePattern result;
    for (int i = 0; i < times; ++i) {
        result.Then(*this);
    }
    return result;
}

} // namespace sfxgen
