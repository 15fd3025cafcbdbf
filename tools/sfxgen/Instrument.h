#pragma once

#include "Tone.h"

#include <cstdint>
#include <vector>

namespace sfxgen {

class SampleBuffer;

/// A playable voice for the sequencer: one or more tone layers sounded together for each note.
class Instrument {
public:
    struct Layer {
        /// Pitches are written for the note A4 (440 Hz) and transposed to each note played, so
        /// a sweep or a layer an octave up keeps its interval.
        Tone mTone;
        /// False for drums: the layer keeps its own pitch whatever note is played.
        bool mFollowsNote = true;
        /// At or above zero the layer is held this many seconds whatever the note length (drum
        /// hits); below zero it is held for the note.
        double mFixedGateSeconds = -1.0;
    };

    explicit Instrument(std::vector<Layer> layers);

    /// One note: midiNote 69 is A4; velocity 0..1 scales the level; seed varies the noise per note
    /// so repeated drum hits are not identical copies.
    SampleBuffer Play(int midiNote, double gateSeconds, double velocity, std::uint32_t seed) const;

private:
    std::vector<Layer> mLayers;
};

} // namespace sfxgen
