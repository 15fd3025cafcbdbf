/*
 * Checks the sound generator from the bottom up with GoogleTest: the WAV encoding, then the synth
 * building blocks, then note patterns and the sequencer, and last the finished effects, the music
 * and the files on disk. Expected values are mostly literals or simple arithmetic on 44100 samples
 * a second, with 441 Hz chosen where whole periods help. Encoded bytes go back through a small
 * parser whose header and samples the tests compare with what went in. Tests share nothing but the
 * music render, which is made once on first use, so they can run in any order. The file tests work
 * in temporary paths that carry the process id.
 */
#include "Envelope.h"
#include "FeedbackDelay.h"
#include "Instrument.h"
#include "Music.h"
#include "NoiseSource.h"
#include "NotePattern.h"
#include "OnePoleLowPass.h"
#include "Oscillator.h"
#include "PitchSweep.h"
#include "SampleBuffer.h"
#include "Sequencer.h"
#include "SoundBank.h"
#include "SoundEffects.h"
#include "WavWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

namespace sfxgen {
namespace {

// --- a WAV reader written apart from WavWriter, so a mistake there cannot check itself --------

struct WavFile {
    // The fields stand in the order they have in the file and hold exactly what was read, right or
    // wrong, so that a bad header shows up as a failed comparison and not as a parse error.
    std::string mRiff;
    std::uint32_t mRiffSize = 0;
    std::string mWave;
    std::string mFmt;
    std::uint32_t mFmtSize = 0;
    std::uint16_t mFormat = 0;
    std::uint16_t mChannels = 0;
    std::uint32_t mSampleRate = 0;
    std::uint32_t mByteRate = 0;
    std::uint16_t mBlockAlign = 0;
    std::uint16_t mBitsPerSample = 0;
    std::string mData;
    std::uint32_t mDataSize = 0;
    // Filled from the bytes that are really there, not from mDataSize, so the two can be checked
    // against each other.
    std::vector<std::int16_t> mSamples;
};

// Builds the value from the last byte down, because the least significant byte is stored first: 44
// AC 00 00 (hex) gives 0xAC44, which is 44100. The count may be at most 4 for the result to fit.
// Reading past the end throws from at(), which fails the running test.
std::uint32_t ReadLittle(const std::vector<std::uint8_t>& bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = (value << 8) | bytes.at(at + i);
    }
    return value;
}

// Reads every field at its fixed offset in the 44-byte header and does not search for chunks, so
// an extra chunk before the data would make the later fields come out wrong. The bytes must cover
// at least that header, since the tag lambda copies through iterators with no bounds check.
WavFile ParseWav(const std::vector<std::uint8_t>& bytes) {
    WavFile wav;
    auto tag = [&](std::size_t at) { return std::string(bytes.begin() + at, bytes.begin() + at + 4); };
    wav.mRiff = tag(0);
    wav.mRiffSize = ReadLittle(bytes, 4, 4);
    wav.mWave = tag(8);
    wav.mFmt = tag(12);
    wav.mFmtSize = ReadLittle(bytes, 16, 4);
    wav.mFormat = static_cast<std::uint16_t>(ReadLittle(bytes, 20, 2));
    wav.mChannels = static_cast<std::uint16_t>(ReadLittle(bytes, 22, 2));
    wav.mSampleRate = ReadLittle(bytes, 24, 4);
    wav.mByteRate = ReadLittle(bytes, 28, 4);
    wav.mBlockAlign = static_cast<std::uint16_t>(ReadLittle(bytes, 32, 2));
    wav.mBitsPerSample = static_cast<std::uint16_t>(ReadLittle(bytes, 34, 2));
    wav.mData = tag(36);
    wav.mDataSize = ReadLittle(bytes, 40, 4);
    // Stops when fewer than two bytes are left: a bare header gives no samples, and an odd last
    // byte is ignored.
    for (std::size_t at = 44; at + 1 < bytes.size(); at += 2) {
        // The cast turns the upper half of the 16-bit range into negative values: the bytes 00 C0
        // read as 49152 and become -16384.
        wav.mSamples.push_back(static_cast<std::int16_t>(ReadLittle(bytes, at, 2)));
    }
    return wav;
}

// Ties the sizes in the header to the real ones. For one sample the file has 46 bytes, so the RIFF
// size is 38 (it leaves out its own tag and size field) and the data size is 2.
void ExpectValidHeader(const WavFile& wav, std::size_t fileBytes, std::size_t sampleCount) {
    EXPECT_EQ(wav.mRiff, "RIFF");
    EXPECT_EQ(wav.mRiffSize, fileBytes - 8);
    EXPECT_EQ(wav.mWave, "WAVE");
    EXPECT_EQ(wav.mFmt, "fmt ");
    EXPECT_EQ(wav.mFmtSize, 16u);
    EXPECT_EQ(wav.mFormat, 1u); // integer PCM
    EXPECT_EQ(wav.mChannels, 1u);
    EXPECT_EQ(wav.mSampleRate, 44100u);
    // 44100 frames a second times the 2 bytes of one mono 16-bit sample.
    EXPECT_EQ(wav.mByteRate, 88200u);
    EXPECT_EQ(wav.mBlockAlign, 2u);
    EXPECT_EQ(wav.mBitsPerSample, 16u);
    EXPECT_EQ(wav.mData, "data");
    EXPECT_EQ(wav.mDataSize, sampleCount * 2);
    EXPECT_EQ(wav.mSamples.size(), sampleCount);
}

// A file that cannot be opened gives an empty vector and no error, so callers have to check the
// size before they parse.
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), {});
}

double Decibels(double gain) { return SampleBuffer::GainToDecibels(gain); }

// Copies a stretch so that Rms() and Peak() can be asked about part of a sound. The range is not
// clamped: from + count must not exceed the buffer's size.
SampleBuffer Slice(const SampleBuffer& buffer, std::size_t from, std::size_t count) {
    SampleBuffer slice(count);
    for (std::size_t i = 0; i < count; ++i) {
        slice[i] = buffer[from + i];
    }
    return slice;
}

// --- WAV ----------------------------------------------------------------------------------------

TEST(WavWriterTest, HeaderDescribesMono16BitPcmAndMatchesTheData) {
    // No samples at all, which must still give a complete 44-byte header, then a single one, then
    // one more than a full second.
    for (std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{44101}}) {
        SCOPED_TRACE(count);
        SampleBuffer buffer(count);
        for (std::size_t i = 0; i < count; ++i) {
            buffer[i] = 0.5 * std::sin(0.01 * static_cast<double>(i));
        }
        const std::vector<std::uint8_t> bytes = WavWriter::Encode(buffer);
        ASSERT_EQ(bytes.size(), 44 + 2 * count);
        const WavFile wav = ParseWav(bytes);
        ExpectValidHeader(wav, bytes.size(), count);
        // Compares through ToPcm16 itself, so this proves only that samples are stored in order
        // and in the right byte layout. The conversion is held to literal values in the next test.
        for (std::size_t i = 0; i < count; i += 1000) {
            EXPECT_EQ(wav.mSamples[i], WavWriter::ToPcm16(buffer[i]));
        }
    }
}

TEST(WavWriterTest, OutOfRangeSamplesClampToFullScaleInsteadOfWrapping) {
    struct Case {
        double mInput;
        std::int16_t mExpected;
    };
    // Half scale is 16383.5 and is expected to round away from zero on both sides. Full scale is
    // symmetric, so -1.0 gives -32767 and -32768 is not used. NaN has to become silence.
    const Case cases[] = {{0.0, 0},     {0.5, 16384},   {-0.5, -16384},    {1.0, 32767},   {1.0001, 32767},
                          {7.0, 32767}, {-1.0, -32767}, {-1.0001, -32767}, {-7.0, -32767}, {NAN, 0}};
    SampleBuffer buffer(std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        buffer[i] = cases[i].mInput;
    }
    const WavFile wav = ParseWav(WavWriter::Encode(buffer));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].mInput);
        EXPECT_EQ(wav.mSamples[i], cases[i].mExpected);
    }
}

// --- synth toolkit --------------------------------------------------------------------------------

TEST(EnvelopeTest, StartsAndEndsAtZeroWithNoJumpsAnywhere) {
    struct Case {
        const char* mName;
        double mAttack;
        double mDecay;
        double mSustain;
        double mRelease;
        double mGate;
    };
    // The columns are attack, decay, sustain level, release and gate. In the second row the gate
    // (0.02 s) ends before the attack (0.05 s) is over, and in the third it ends inside the decay,
    // so the release has to start from whatever level was reached, or the step check below sees a
    // jump.
    const Case cases[] = {
        {"held past decay", 0.01, 0.1, 0.6, 0.2, 0.5},
        {"released during attack", 0.05, 0.1, 0.6, 0.2, 0.02},
        {"released during decay", 0.005, 0.2, 0.3, 0.05, 0.1},
        {"percussive, zero sustain", 0.005, 0.05, 0.0, 0.01, 0.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        const Envelope envelope(c.mAttack, c.mDecay, c.mSustain, c.mRelease);
        const double length = envelope.LengthSeconds(c.mGate);
        EXPECT_DOUBLE_EQ(length, c.mGate + c.mRelease);
        EXPECT_EQ(envelope.LevelAt(-0.01, c.mGate), 0.0);
        EXPECT_EQ(envelope.LevelAt(0.0, c.mGate), 0.0);
        // A tolerance here because gate plus release may not add up exactly in floating point; a
        // second later the level has to be exactly zero.
        EXPECT_NEAR(envelope.LevelAt(length, c.mGate), 0.0, 1e-12);
        EXPECT_EQ(envelope.LevelAt(length + 1.0, c.mGate), 0.0);
        // Sampled at 44100 Hz no step may be a click: all stages here last at least 5 ms, so the
        // steepest honest slope is well under 0.01 per sample.
        double previous = 0.0;
        double highest = 0.0;
        // Runs ten samples past the end, so that a jump at the very end of the release is caught
        // too.
        for (int i = 1; i <= static_cast<int>(length * cSampleRate) + 10; ++i) {
            const double level = envelope.LevelAt(static_cast<double>(i) / cSampleRate, c.mGate);
            // The fastest rise in the table, 5 ms, takes 220.5 samples, so a straight line moves
            // by about 0.0045 per sample, less than half of this limit.
            EXPECT_LE(std::abs(level - previous), 0.01) << "at sample " << i;
            highest = std::max(highest, level);
            previous = level;
        }
        EXPECT_LE(highest, 1.0);
    }
}

// Uses a gate of 1 s, far longer than attack plus decay (0.11 s), so each stage can be probed on
// its own. Level 0.5 half way through the attack pins the rise to a straight line.
TEST(EnvelopeTest, PeaksAfterAttackThenSettlesOnSustain) {
    const Envelope envelope(0.01, 0.1, 0.4, 0.2);
    EXPECT_NEAR(envelope.LevelAt(0.005, 1.0), 0.5, 1e-9);
    EXPECT_NEAR(envelope.LevelAt(0.01, 1.0), 1.0, 1e-9);
    EXPECT_NEAR(envelope.LevelAt(0.5, 1.0), 0.4, 1e-9);
    // Half way through the release the level has fallen from the sustain, not from the peak.
    EXPECT_LT(envelope.LevelAt(1.1, 1.0), 0.4);
    // 1.1 s is 0.1 s into a release of 0.2 s. Only the bounds are fixed, so the shape of the fall
    // is left open.
    EXPECT_GT(envelope.LevelAt(1.1, 1.0), 0.0);
}

TEST(OscillatorTest, EachWaveformRunsAtItsFrequencyAndIsCentred) {
    struct Case {
        const char* mName;
        eWaveform mWaveform;
        double mDuty;
    };
    const Case cases[] = {{"sine", eWaveform::SINE, 0.5},
                          {"square", eWaveform::SQUARE, 0.5},
                          {"pulse 1/8", eWaveform::SQUARE, 0.125},
                          {"triangle", eWaveform::TRIANGLE, 0.5},
                          {"saw", eWaveform::SAW, 0.5}};
    constexpr double cHz = 441.0; // exactly 100 samples per period
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        // A fresh oscillator for each waveform, then one second pulled from it in sequence: it
        // carries its phase from call to call, so samples must be taken in order.
        Oscillator oscillator(c.mWaveform, c.mDuty);
        std::vector<double> samples;
        for (int i = 0; i < cSampleRate; ++i) {
            samples.push_back(oscillator.Next(cHz));
        }
        int rising = 0;
        double sum = 0.0;
        for (std::size_t i = 1; i < samples.size(); ++i) {
            // Counts upward zero crossings, one per period. The tolerance of 1 covers a crossing
            // at the very start or end, where a neighbour to compare with is lacking.
            rising += samples[i - 1] < 0.0 && samples[i] >= 0.0 ? 1 : 0;
            sum += samples[i];
        }
        EXPECT_NEAR(rising, 441, 1);
        // Centring matters most for the narrow pulse: 1/8 of the time at +1 and 7/8 at -1 would
        // average -0.75. Levels of +1.75 and -0.25 average zero and still swing by 2, as checked
        // below.
        EXPECT_NEAR(sum / static_cast<double>(samples.size()), 0.0, 0.01);
        const auto [lowest, highest] = std::minmax_element(samples.begin(), samples.end());
        // Full swing is 2; a rounded edge may overshoot a little, never double.
        EXPECT_NEAR(*highest - *lowest, 2.0, 0.15);
    }
}

// Counts samples above zero, which works because a centred square keeps its low part below zero at
// any duty. With 100 samples per period the tolerance of 0.02 is two samples per period, room for
// rounded edges and for the 12.5 samples of duty 0.125.
TEST(OscillatorTest, DutySetsTheHighPartOfASquare) {
    for (double duty : {0.125, 0.25, 0.5, 0.75}) {
        SCOPED_TRACE(duty);
        Oscillator oscillator(eWaveform::SQUARE, duty);
        int high = 0;
        for (int i = 0; i < cSampleRate; ++i) {
            high += oscillator.Next(441.0) > 0.0 ? 1 : 0;
        }
        EXPECT_NEAR(static_cast<double>(high) / cSampleRate, duty, 0.02);
    }
}

// The noise holds each value until its next tick: at 4410 Hz that is 10 samples, so one second
// shows about 4410 changes. At 44100 Hz nearly every sample must differ from the one before it.
TEST(OscillatorTest, NoiseChangesAtItsRate) {
    for (double rate : {4410.0, 44100.0}) {
        SCOPED_TRACE(rate);
        Oscillator oscillator(eWaveform::NOISE, 0.5, 7);
        double previous = oscillator.Next(rate);
        int changes = 0;
        for (int i = 1; i < cSampleRate; ++i) {
            const double value = oscillator.Next(rate);
            // The range is half open: -1 may occur, +1 may not.
            ASSERT_GE(value, -1.0);
            ASSERT_LT(value, 1.0);
            changes += value != previous ? 1 : 0;
            previous = value;
        }
        EXPECT_NEAR(changes, rate, rate * 0.01);
    }
}

TEST(NoiseSourceTest, SeedFixesTheSequenceAndZeroSeedStillMakesNoise) {
    NoiseSource first(42);
    NoiseSource again(42);
    NoiseSource other(43);
    NoiseSource zero(0);
    int differences = 0;
    std::set<double> zeroValues;
    double sum = 0.0;
    for (int i = 0; i < 10000; ++i) {
        const double value = first.Next();
        EXPECT_EQ(value, again.Next());
        // All four sources advance once per pass, so values are compared at the same position in
        // their sequences.
        differences += value != other.Next() ? 1 : 0;
        // A generator stuck in a zero state would leave a single value in this set; more than 9900
        // distinct ones out of 10000 show that it runs.
        zeroValues.insert(zero.Next());
        sum += value;
    }
    EXPECT_GT(differences, 9900);
    EXPECT_GT(zeroValues.size(), 9900u);
    // The mean of 10000 even draws from -1 to 1 has a spread of about 0.006, so 0.03 is a wide
    // margin that still catches a lopsided source.
    EXPECT_NEAR(sum / 10000.0, 0.0, 0.03);
}

TEST(OnePoleLowPassTest, GainFallsWithFrequencyAroundTheCutoff) {
    struct Case {
        double mHz;
        double mExpectedGain;
        double mTolerance;
    };
    // A 6 dB/octave filter at 1000 Hz: flat well below, -3 dB at the cutoff, about 1/10 a decade up.
    const Case cases[] = {{0.0, 1.0, 0.001}, {50.0, 1.0, 0.01}, {1000.0, 0.707, 0.03}, {10000.0, 0.1, 0.04}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mHz);
        // Filters remember their past output, so every frequency starts with a new one.
        OnePoleLowPass filter(1000.0);
        double peak = 0.0;
        for (int i = 0; i < cSampleRate; ++i) {
            // A sine of 0 Hz would be plain silence, so the steady-state gain is measured with a
            // constant 1.0 instead.
            const double input = c.mHz == 0.0 ? 1.0 : std::sin(2.0 * std::numbers::pi * c.mHz * i / cSampleRate);
            const double output = filter.Process(input);
            // Only the second half counts, once the filter has settled from its start at rest.
            if (i > cSampleRate / 2) {
                peak = std::max(peak, std::abs(output));
            }
        }
        EXPECT_NEAR(peak, c.mExpectedGain, c.mTolerance);
    }
}

// Both curves go from 200 to 800 Hz in 1 s. Half way, the exponential one has multiplied by the
// square root of 4 and stands at 400, while the linear one has added half of 600 and stands at
// 500. Scaling by 0.5 halves the whole curve, so its midpoint is 200. After the glide the end
// pitch holds.
TEST(PitchSweepTest, GlidesByCurveThenHolds) {
    const PitchSweep exponential(200.0, 800.0, 1.0);
    const PitchSweep linear(200.0, 800.0, 1.0, PitchSweep::eCurve::LINEAR);
    EXPECT_NEAR(exponential.FrequencyAt(0.0), 200.0, 1e-9);
    EXPECT_NEAR(exponential.FrequencyAt(0.5), 400.0, 1e-9); // an octave each half
    EXPECT_NEAR(linear.FrequencyAt(0.5), 500.0, 1e-9);
    EXPECT_NEAR(exponential.FrequencyAt(3.0), 800.0, 1e-9);
    EXPECT_NEAR(exponential.Scaled(0.5).FrequencyAt(0.5), 200.0, 1e-9);
    EXPECT_NEAR(PitchSweep(440.0).FrequencyAt(0.3), 440.0, 1e-9);
}

TEST(FeedbackDelayTest, EchoesFadeAndOnlyALoopWrapsThemToTheStart) {
    constexpr std::size_t cLength = 1000;
    constexpr double cDelaySeconds = 20.0 / cSampleRate; // 20 samples
    SampleBuffer impulse(cLength);
    impulse[100] = 1.0;

    SampleBuffer once = impulse;
    FeedbackDelay(cDelaySeconds, 0.5, 0.5, 20000.0).ProcessBuffer(once);
    // The direct sound must pass through unchanged; the echoes are added to it 20 samples apart,
    // and between them the buffer stays exactly zero.
    EXPECT_EQ(once[100], 1.0);
    EXPECT_GT(once[120], 0.1);
    EXPECT_GT(once[140], 0.01);
    EXPECT_LT(once[140], once[120]);
    EXPECT_EQ(once[110], 0.0);

    SampleBuffer nearEnd(cLength);
    // The pulse sits at 990, so its first echo falls at 1010, past the end of the 1000 samples.
    // ProcessBuffer drops it, ProcessLoop brings it back at 10.
    nearEnd[cLength - 10] = 1.0;
    SampleBuffer straight = nearEnd;
    FeedbackDelay(cDelaySeconds, 0.5, 0.5, 20000.0).ProcessBuffer(straight);
    EXPECT_EQ(straight[10], 0.0);
    SampleBuffer looped = nearEnd;
    FeedbackDelay(cDelaySeconds, 0.5, 0.5, 20000.0).ProcessLoop(looped);
    EXPECT_GT(looped[10], 0.1); // the echo of the loop's end is heard at its start
    // Wrapping the echoes must not add the direct sound a second time.
    EXPECT_NEAR(looped[cLength - 10], 1.0, 1e-9);
}

TEST(SampleBufferTest, MixingGrowsOrWrapsAsAsked) {
    SampleBuffer source(4);
    for (std::size_t i = 0; i < 4; ++i) {
        source[i] = 1.0 + static_cast<double>(i);
    }
    SampleBuffer grown(3);
    // Four samples placed at 2 need six slots, so the buffer grows from 3 to 6. The values 1 to 4
    // arrive halved: 0.5 at index 2 and 2.0 at index 5.
    grown.MixIn(source, 2, 0.5);
    ASSERT_EQ(grown.Size(), 6u);
    EXPECT_EQ(grown[1], 0.0);
    EXPECT_EQ(grown[2], 0.5);
    EXPECT_EQ(grown[5], 2.0);

    SampleBuffer loop(5);
    loop.MixInLooped(source, 8); // starts at 8 mod 5 = 3
    ASSERT_EQ(loop.Size(), 5u);
    EXPECT_EQ(loop[3], 1.0);
    EXPECT_EQ(loop[4], 2.0);
    EXPECT_EQ(loop[0], 3.0);
    EXPECT_EQ(loop[1], 4.0);
    // The four samples fill 3, 4, 0 and 1, so this is the only slot they leave alone.
    EXPECT_EQ(loop[2], 0.0);
}

TEST(SampleBufferTest, SoftClipKeepsQuietSamplesAndBendsLoudOnesUnderTheCeiling) {
    // Values on both sides of the knee at 0.7, with the knee itself expected to pass unchanged.
    // The checks after the loop use positions in this list: 4 is 0.71, 5 is 1.0 and 7 is 10.0, so
    // new values belong at the end.
    const double inputs[] = {0.0, 0.3, -0.69, 0.7, 0.71, 1.0, -1.5, 10.0, -1000.0};
    SampleBuffer buffer(std::size(inputs));
    for (std::size_t i = 0; i < std::size(inputs); ++i) {
        buffer[i] = inputs[i];
    }
    buffer.SoftClip(0.7, 1.0);
    for (std::size_t i = 0; i < std::size(inputs); ++i) {
        SCOPED_TRACE(inputs[i]);
        const double in = inputs[i];
        if (std::abs(in) <= 0.7) {
            EXPECT_EQ(buffer[i], in);
        } else {
            // The ceiling itself is allowed, because for an input like -1000 a curve that only
            // approaches 1.0 can round to it.
            EXPECT_LE(std::abs(buffer[i]), 1.0);
            EXPECT_GT(std::abs(buffer[i]), 0.7);
            EXPECT_LT(std::abs(buffer[i]), std::abs(in));
            EXPECT_EQ(std::signbit(buffer[i]), std::signbit(in));
        }
    }
    // Just over the knee the curve still follows the input: no step where it starts bending.
    EXPECT_NEAR(buffer[4], 0.71, 1e-3);
    // Louder stays louder.
    EXPECT_LT(buffer[5], buffer[7]);
}

// A 2 ms fade covers about 88 samples, so 40 and 80 both lie on the rising part and 500 lies far
// from either fade. Without exact zeros at the ends, starting or stopping the sound could click.
TEST(SampleBufferTest, FadesEndExactlyOnZero) {
    SampleBuffer buffer(1000);
    for (std::size_t i = 0; i < buffer.Size(); ++i) {
        buffer[i] = 1.0;
    }
    buffer.FadeIn(0.002);
    buffer.FadeOut(0.002);
    EXPECT_EQ(buffer[0], 0.0);
    EXPECT_EQ(buffer[999], 0.0);
    EXPECT_EQ(buffer[500], 1.0);
    EXPECT_LT(buffer[40], buffer[80]);
}

// --- patterns and the sequencer -------------------------------------------------------------------

TEST(NotePatternTest, NoteNamesMapToMidi) {
    struct Case {
        const char* mName;
        int mMidi;
    };
    // The number is 12 times (octave + 1) plus the semitone above C: F#4 is 60 + 6 and Bb3 is 48 +
    // 10. G9 is 127, the top of the MIDI range.
    const Case cases[] = {{"C4", 60}, {"A4", 69}, {"F#4", 66}, {"Bb3", 58}, {"B3", 59}, {"C0", 12}, {"G9", 127}};
    for (const Case& c : cases) {
        EXPECT_EQ(NotePattern::MidiFromName(c.mName), c.mMidi) << c.mName;
    }
    EXPECT_NEAR(NotePattern::MidiToHz(69), 440.0, 1e-9);
    EXPECT_NEAR(NotePattern::MidiToHz(81), 880.0, 1e-9);
    // In order: nothing at all, an unknown letter, a missing octave, a sharp with no octave, lower
    // case, an octave of two digits and an unknown accidental.
    for (const char* bad : {"", "H4", "C", "C#", "c4", "C44", "Cx4"}) {
        EXPECT_THROW(NotePattern::MidiFromName(bad), std::invalid_argument) << bad;
    }
}

TEST(NotePatternTest, ParseLaysNotesAndRestsOnTheStepGrid) {
    // E5 takes steps 0 to 2, G5 step 3, the rest step 4, C6 steps 5 to 8 and the last rest steps 9
    // and 10, which makes 11. The bar line takes no step.
    const NotePattern pattern = NotePattern::Parse("E5:3 G5 - | C6:4 -:2");
    EXPECT_EQ(pattern.LengthSteps(), 11);
    ASSERT_EQ(pattern.Notes().size(), 3u);
    EXPECT_EQ(pattern.Notes()[0].mStep, 0);
    EXPECT_EQ(pattern.Notes()[0].mLengthSteps, 3);
    EXPECT_EQ(pattern.Notes()[0].mMidiNote, 76);
    EXPECT_EQ(pattern.Notes()[1].mStep, 3);
    EXPECT_EQ(pattern.Notes()[1].mLengthSteps, 1);
    EXPECT_EQ(pattern.Notes()[2].mStep, 5);
    EXPECT_EQ(pattern.Notes()[2].mMidiNote, 84);

    NotePattern twice = pattern.Repeated(2);
    EXPECT_EQ(twice.LengthSteps(), 22);
    ASSERT_EQ(twice.Notes().size(), 6u);
    // The second pass starts at 11, not at 9 where the last note ends: trailing rests belong to
    // the pattern's length.
    EXPECT_EQ(twice.Notes()[3].mStep, 11);

    for (const char* bad : {"C4:0", "C4:", "C4:x", "Q4", "C4:3:2"}) {
        EXPECT_THROW(NotePattern::Parse(bad), std::invalid_argument) << bad;
    }
}

TEST(NotePatternTest, GridMarksHitsWithTheirStrength) {
    // Each hit or dot is one step, while the space and the bar line are skipped, so the o lands on
    // step 4. The three letters stand for falling strengths, and every hit gets the one note
    // number passed in.
    const NotePattern grid = NotePattern::Grid("X.x. |o", 36);
    EXPECT_EQ(grid.LengthSteps(), 5);
    ASSERT_EQ(grid.Notes().size(), 3u);
    EXPECT_EQ(grid.Notes()[0].mStep, 0);
    EXPECT_EQ(grid.Notes()[1].mStep, 2);
    EXPECT_EQ(grid.Notes()[2].mStep, 4);
    EXPECT_GT(grid.Notes()[0].mVelocity, grid.Notes()[1].mVelocity);
    EXPECT_GT(grid.Notes()[1].mVelocity, grid.Notes()[2].mVelocity);
    EXPECT_EQ(grid.Notes()[2].mMidiNote, 36);
    EXPECT_THROW(NotePattern::Grid("X.y.", 36), std::invalid_argument);
}

// Full sustain keeps the level steady for as long as the note is held, and the long release gives
// a tail that is easy to find after the loop has wrapped.
Instrument RingingSine() {
    return Instrument({{.mTone = {.mWaveform = eWaveform::SINE, .mEnvelope = Envelope(0.002, 0.01, 1.0, 0.3)}}});
}

TEST(SequencerTest, LoopLengthIsExactAndStepsLandOnTheirSamples) {
    // 120 beats a minute, 4 beats to a bar, 4 steps to a beat, 2 bars. A beat is 22050 samples, a
    // bar 88200 and a step 5512.5, so single steps may round but bars come out whole.
    const Sequencer sequencer(120, 4, 4, 2);
    EXPECT_EQ(sequencer.LengthSamples(), 2u * 88200u);
    EXPECT_EQ(sequencer.TotalSteps(), 32);
    EXPECT_EQ(sequencer.StepToSample(4), 22050u);  // one beat: 0.5 s
    EXPECT_EQ(sequencer.StepToSample(16), 88200u); // one bar
    EXPECT_EQ(sequencer.StepToSample(1), 5513u);   // 5512.5 rounds; the loop itself never does
    // 121 BPM bars are not whole samples: the loop would drift against its beat.
    EXPECT_THROW(Sequencer(121, 4, 4, 1), std::invalid_argument);
    EXPECT_THROW(Sequencer(0, 4, 4, 1), std::invalid_argument);
}

TEST(SequencerTest, NotesRingingPastTheEndComeBackInAtTheStart) {
    Sequencer sequencer(120, 4, 4, 1);
    const int track = sequencer.AddTrack(RingingSine(), 1.0, 1.0);
    // The last sixteenth of the bar, held 4 steps: 0.5 s of note plus 0.3 s of release, most of it
    // past the end of the loop.
    sequencer.AddNote(track, {15, 4, 69, 1.0});
    const SampleBuffer loop = sequencer.Render();
    ASSERT_EQ(loop.Size(), 88200u);
    // The note starts near sample 82688 and is held for 22050, so it sounds until about 16500
    // samples into the loop. Its release of 13230 ends near 29800, well before the silent stretch
    // checked next at 44100.
    EXPECT_GT(Slice(loop, 0, 4410).Rms(), 0.3);      // the note carries on in the first 0.1 s
    EXPECT_EQ(Slice(loop, 44100, 4410).Peak(), 0.0); // the middle of the bar is silent
    EXPECT_GT(Slice(loop, loop.Size() - 2000, 2000).Rms(), 0.3);
    // Across the join the waveform is continuous: one step of a 440 Hz sine at most.
    EXPECT_LT(std::abs(loop[0] - loop[loop.Size() - 1]), 2.0 * std::numbers::pi * 440.0 / cSampleRate);

    // A track's echo wraps too: a blip in the last sixteenth echoes 0.25 s later, 0.125 s into the loop.
    Sequencer echoing(120, 4, 4, 1);
    const Instrument blip({{.mTone = {.mWaveform = eWaveform::SINE, .mEnvelope = Envelope(0.002, 0.01, 1.0, 0.01)}}});
    const int echoTrack = echoing.AddTrack(blip, 1.0, 0.8, FeedbackDelay(0.25, 0.0, 0.5, 20000.0));
    echoing.AddNote(echoTrack, {15, 1, 69, 1.0});
    const SampleBuffer echoed = echoing.Render();
    // The window runs from 0.13 to 0.18 s. The blip itself has died away soon after the join, so
    // only its wrapped echo can be heard there.
    EXPECT_GT(Slice(echoed, SampleBuffer::ToSamples(0.13), 2205).Rms(), 0.1);
    // Covers 0.5 to 1.5 s, after the echo has ended and before the blip starts at about 1.9 s.
    EXPECT_LT(Slice(echoed, SampleBuffer::ToSamples(0.5), 44100).Peak(), 1e-6);

    // One bar has steps 0 to 15, so 16 is the first one refused. Below, a negative step and a
    // track number that was never handed out are refused as well.
    EXPECT_THROW(sequencer.AddNote(track, {16, 1, 60, 1.0}), std::out_of_range);
    EXPECT_THROW(sequencer.AddNote(track, {-1, 1, 60, 1.0}), std::out_of_range);
    EXPECT_THROW(sequencer.AddNote(7, {0, 1, 60, 1.0}), std::out_of_range);
}

// --- the game's sounds ---------------------------------------------------------------------------

TEST(SoundEffectsTest, EveryEffectIsAudibleShortCleanAndAtItsLevel) {
    const std::vector<SoundEffects::Recipe>& recipes = SoundEffects::All();
    // Fifteen numbered effects and three named ones. An assert, because the loop checks file names
    // by position.
    ASSERT_EQ(recipes.size(), 18u);
    for (std::size_t i = 0; i < recipes.size(); ++i) {
        const SoundEffects::Recipe& recipe = recipes[i];
        SCOPED_TRACE(recipe.mFile);
        char expectedFile[64];
        // The position decides the name: index 0 must be train_se01. It is built for every row but
        // compared only for the first fifteen.
        std::snprintf(expectedFile, sizeof expectedFile, "Sound/SE/train_se%02zu.wav", i + 1);
        if (i < 15) {
            EXPECT_STREQ(recipe.mFile, expectedFile);
        }

        const SampleBuffer sound = recipe.Render();
        EXPECT_GE(sound.DurationSeconds(), recipe.mMinSeconds);
        EXPECT_LE(sound.DurationSeconds(), recipe.mMaxSeconds);
        // Limits for all effects on top of each recipe's own, so a recipe with a careless range
        // cannot let through a sound that is too short or too long.
        EXPECT_GE(sound.DurationSeconds(), 0.1);
        EXPECT_LE(sound.DurationSeconds(), 1.5);
        EXPECT_NEAR(Decibels(sound.Peak()), recipe.mPeakDecibels, 0.25);
        EXPECT_LE(recipe.mPeakDecibels, SoundEffects::cPeakDecibels);
        EXPECT_GE(recipe.mPeakDecibels, SoundEffects::cQuietestDecibels);
        EXPECT_GT(Decibels(sound.Rms()), recipe.mPeakDecibels - 27.0) << "audible, not one lone spike";
        // Faded both ends: no click when the game starts or stops it.
        EXPECT_LT(std::abs(sound[0]), 1e-3);
        EXPECT_LT(std::abs(sound[sound.Size() - 1]), 1e-3);
        // Below full scale everywhere, so the 16-bit file never pins or wraps.
        const WavFile wav = ParseWav(WavWriter::Encode(sound));
        const auto [lowest, highest] = std::minmax_element(wav.mSamples.begin(), wav.mSamples.end());
        // Strictly inside the limits, because 32767 is also what a clamped sample turns into and
        // the two could not be told apart. The loudest level, -8 dBFS, is about 0.4 of full scale.
        EXPECT_LT(*highest, 32767);
        EXPECT_GT(*lowest, -32767);
    }
}

TEST(SoundEffectsTest, RendersAreIdenticalEveryTime) {
    for (const SoundEffects::Recipe& recipe : SoundEffects::All()) {
        // Renders each effect twice and compares the encoded bytes, so a recipe must not carry
        // state, such as a running noise source, from one render to the next.
        EXPECT_EQ(WavWriter::Encode(recipe.Render()), WavWriter::Encode(recipe.Render())) << recipe.mFile;
    }
}

/// The loop takes a moment to render, so the music tests share one render.
const SampleBuffer& Bgm() {
    static const SampleBuffer cBgm = Music::RenderBgm();
    return cBgm;
}

TEST(MusicTest, IsWholeBarsOfSoundQuieterThanTheEffects) {
    const SampleBuffer& bgm = Bgm();
    // A bar is 2 s, so the allowed 40 to 60 s means 20 to 30 bars.
    EXPECT_EQ(Music::SamplesPerBar(), 88200u);
    EXPECT_EQ(bgm.Size() % Music::SamplesPerBar(), 0u);
    EXPECT_GE(bgm.DurationSeconds(), 40.0);
    EXPECT_LE(bgm.DurationSeconds(), 60.0);
    EXPECT_NEAR(Decibels(bgm.Peak()), Music::cPeakDecibels, 0.25);
    EXPECT_LT(Music::cPeakDecibels, SoundEffects::cPeakDecibels);
    // Measured bar by bar, since an average over the whole tune would hide one that is silent.
    for (std::size_t bar = 0; bar * Music::SamplesPerBar() < bgm.Size(); ++bar) {
        EXPECT_GT(Decibels(Slice(bgm, bar * Music::SamplesPerBar(), Music::SamplesPerBar()).Rms()), -35.0)
            << "bar " << bar + 1;
    }
}

TEST(MusicTest, LoopJoinsWithoutAClickOrAFade) {
    const SampleBuffer& bgm = Bgm();
    const std::size_t n = bgm.Size();
    // Playing on from the last sample into the first must look like any other pair of neighbours.
    double largestNearby = 0.0;
    for (std::size_t i = 0; i < 200; ++i) {
        // Takes the largest step between neighbours among 200 pairs at the start and 200 at the
        // end, as the measure of how fast the waveform normally moves around the join.
        largestNearby = std::max(largestNearby, std::abs(bgm[i + 1] - bgm[i]));
        largestNearby = std::max(largestNearby, std::abs(bgm[n - 1 - i] - bgm[n - 2 - i]));
    }
    const double join = std::abs(bgm[0] - bgm[n - 1]);
    EXPECT_LE(join, 1.5 * largestNearby);
    // A fixed limit as well, because a rough passage near the join would raise the relative one.
    EXPECT_LT(join, 0.02);
    // And the music plays right through the join: even a 10 ms fade would leave its last and
    // first 2 ms near silent (below -60 dBFS), while this tune has notes sounding across it.
    const std::size_t twoMs = SampleBuffer::ToSamples(0.002);
    EXPECT_GT(Decibels(Slice(bgm, 0, twoMs).Rms()), -50.0);
    EXPECT_GT(Decibels(Slice(bgm, n - twoMs, twoMs).Rms()), -50.0);
}

TEST(MusicTest, RenderIsIdenticalEveryTime) {
    // One fresh render against the shared one is enough, and spares a third slow render.
    EXPECT_EQ(WavWriter::Encode(Music::RenderBgm()), WavWriter::Encode(Bgm()));
}

/// A folder of this test process alone: builds and test runs share the temporary folder.
std::filesystem::path OwnTempPath(const std::string& name) {
    return std::filesystem::path(::testing::TempDir()) / (name + "-" + std::to_string(::getpid()));
}

TEST(SoundBankTest, WritesEveryFileAsAReadableWav) {
    const std::filesystem::path outDir = OwnTempPath("sfxgen_bank_test");
    // Clears what an earlier run with the same process id may have left, so that the files found
    // below can only come from this call.
    std::filesystem::remove_all(outDir);
    SoundBank::WriteAll(outDir);

    std::vector<std::string> files;
    for (const SoundEffects::Recipe& recipe : SoundEffects::All()) {
        files.push_back(recipe.mFile);
    }
    files.push_back(Music::cBgmFile);
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const std::vector<std::uint8_t> bytes = ReadBytes(outDir / file);
        // Has to come before ParseWav, which needs a full header. It also catches a missing file,
        // which reads as zero bytes.
        ASSERT_GT(bytes.size(), 44u);
        const WavFile wav = ParseWav(bytes);
        // The sample count is worked out from the file's size on disk, so a header that promises
        // more or less data than was written fails here.
        ExpectValidHeader(wav, bytes.size(), (bytes.size() - 44) / 2);
        EXPECT_GT(wav.mSamples.size(), 4410u);
    }
    std::filesystem::remove_all(outDir);
}

TEST(SoundBankTest, ReportsAFolderItCannotCreate) {
    const std::filesystem::path blocker = OwnTempPath("sfxgen_blocker_file");
    // The temporary stream is closed at the end of this statement, so the plain file exists before
    // WriteAll tries to make a folder below it.
    std::ofstream(blocker) << "a file where a folder should go";
    try {
        SoundBank::WriteAll(blocker / "out");
        // Reached only if nothing was thrown. It records a failure without throwing, so the
        // handler below cannot swallow it.
        ADD_FAILURE() << "writing below a plain file should fail";
    } catch (const std::runtime_error& error) {
        // The message has to name the path, since it is all that a user of the command line tool
        // gets to see.
        EXPECT_NE(std::string(error.what()).find("sfxgen_blocker_file"), std::string::npos) << error.what();
    }
    std::filesystem::remove(blocker);
}

} // namespace
} // namespace sfxgen
