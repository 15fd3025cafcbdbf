#pragma once

#include "SampleBuffer.h"

#include <cstddef>

namespace sfxgen {

/// The background track: a light chiptune railway tune in C major at 120 BPM, 24 bars (48 s) in
/// A-B-A' form, looping back to its start with no seam. Bass, offbeat chords, a melody with a
/// dotted-eighth echo, glockenspiel arpeggios in the later sections, and drums whose brushed
/// sixteenths go "chugga-chugga" like wheels over rail joints.
class Music {
public:
    static constexpr const char* cBgmFile = "Sound/BGM/train01_bgm01.wav";
    static constexpr int cBeatsPerMinute = 120;
    static constexpr int cBeatsPerBar = 4;
    static constexpr int cStepsPerBeat = 4; // sixteenth notes
    static constexpr int cBars = 24;
    /// Well below the effects (-8 to -14 dBFS): a bed they sit on top of, with room left for the
    /// chains that stack several effects at once.
    static constexpr double cPeakDecibels = -15.0;

    /// The whole loop, mastered.
    static SampleBuffer RenderBgm();
    /// 88200 samples: 2 s at 120 BPM in 4/4.
    static std::size_t SamplesPerBar();
};

} // namespace sfxgen
