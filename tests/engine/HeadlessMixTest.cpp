/*
 * Checks the headless audio mixer sample by sample: the tests write short WAV files of one
 * constant value, play them on a simulated timeline and compare the mixdown with sums worked out
 * by hand. The tests move time with Advance, so where a Play, SetVolume or Stop stands between two
 * Advance calls decides the moment it takes effect. Mix then yields interleaved stereo at 44.1
 * kHz: frame n sits at index 2n for one channel and 2n + 1 for the other.
 */
#include "engine/headless/HeadlessAudio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using engine::HeadlessAudio;

/// A mono 16-bit WAV at 44.1 kHz holding `seconds` of one constant sample value.
std::string ConstantWav(const std::string& name, std::int16_t value, double seconds) {
    const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) / ("headless_mix_" + name + ".wav");
    // The cast drops a partial frame: 0.0005 s is 22.05 frames and gives 22.
    const std::uint32_t frames = static_cast<std::uint32_t>(seconds * 44100);
    const std::uint32_t dataBytes = frames * 2;
    std::ofstream out(file, std::ios::binary);
    // WAV fields are little-endian, so the bytes go out lowest first whatever the host's byte
    // order.
    const auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            out.put(static_cast<char>(v >> (8 * i) & 0xff));
        }
    };
    const auto u16 = [&](std::uint16_t v) {
        out.put(static_cast<char>(v & 0xff));
        out.put(static_cast<char>(v >> 8));
    };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for the
    // data chunk header make 36, plus the samples.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(44100);
    u32(88200);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (std::uint32_t i = 0; i < frames; ++i) {
        u16(static_cast<std::uint16_t>(value));
    }
    return file.string();
}

TEST(HeadlessMixTest, SumsVoicesLikeTheMixerAndCountsWhatPinsAtTheRails) {
    const std::string loud = ConstantWav("loud", 20000, 0.5);
    HeadlessAudio audio;
    audio.Play(loud, 1.0f, false);
    audio.Advance(0.25);
    audio.Play(loud, 1.0f, false); // overlaps the first for 0.25 s: 40000 pins at 32767
    audio.Advance(0.75);
    HeadlessAudio::Mixdown mix = audio.Mix();
    ASSERT_EQ(mix.mSamples.size(), 44100u * 2);
    EXPECT_EQ(mix.mSamples[0], 20000);
    // The first voice ends at frame 22050 and the second covers 11025 to 33075, so frame 15000
    // hears both, 30000 just the second and 40000 neither.
    EXPECT_EQ(mix.mSamples[2 * 15000], 32767);
    EXPECT_EQ(mix.mSamples[2 * 30000 + 1], 20000) << "the first has ended";
    EXPECT_EQ(mix.mSamples[2 * 40000], 0) << "both have ended";
    EXPECT_EQ(mix.mClippedSamples, 2u * 11025) << "a quarter second, both channels";
    // The peak comes from the sum before it is pinned: 40000 / 32768 is about +1.73 dB, above full
    // scale.
    EXPECT_NEAR(mix.mPeakDecibels, 20.0 * std::log10(40000.0 / 32768.0), 0.01);

    // Half volume is 64 of 128 steps: the same overlap fits.
    HeadlessAudio quieter;
    quieter.Play(loud, 0.5f, false);
    quieter.Advance(0.25);
    quieter.Play(loud, 0.5f, false);
    quieter.Advance(0.75);
    mix = quieter.Mix();
    EXPECT_EQ(mix.mSamples[2 * 15000], 20000);
    EXPECT_EQ(mix.mClippedSamples, 0u);
}

TEST(HeadlessMixTest, LoopsStopsVolumeChangesAndBusyChannels) {
    const std::string tone = ConstantWav("tone", 1000, 0.1);
    HeadlessAudio audio;
    const auto music = audio.Play(tone, 1.0f, true);
    audio.Advance(0.5);
    audio.SetVolume(music, 0.5f);
    audio.Advance(0.25);
    audio.Stop(music);
    audio.Advance(0.25);
    HeadlessAudio::Mixdown mix = audio.Mix();
    // The volume changes at frame 22050 and the stop falls at 33075, so each of the three probes
    // lies in a different stretch.
    EXPECT_EQ(mix.mSamples[2 * 22000], 1000) << "looping past its 0.1 s";
    EXPECT_EQ(mix.mSamples[2 * 25000], 500) << "after the volume change";
    EXPECT_EQ(mix.mSamples[2 * 40000], 0) << "after the stop";

    // Two channels: a third sound while both play is dropped, as the device refuses it.
    HeadlessAudio busy;
    busy.Play(tone, 1.0f, false);
    busy.Play(tone, 1.0f, false);
    busy.Play(tone, 1.0f, false);
    busy.Advance(0.2);
    busy.Play(tone, 1.0f, false); // both ended: a channel is free again
    busy.Advance(0.2);
    mix = busy.Mix(2);
    EXPECT_EQ(mix.mDroppedVoices, 1);
    EXPECT_EQ(mix.mSamples[0], 2000);
    // The fourth sound starts at 0.2 s, frame 8820, so this is 80 frames into it.
    EXPECT_EQ(mix.mSamples[2 * 8900], 1000);

    // What cannot be read adds nothing.
    HeadlessAudio missing;
    missing.Play("/no/such/file.wav", 1.0f, false);
    missing.Advance(0.1);
    mix = missing.Mix();
    EXPECT_EQ(mix.mClippedSamples, 0u);
    EXPECT_EQ(mix.mSamples[100], 0);
}

// A long headless run plays sounds for hours: the record keeps the recent plays and every voice
// that still sounds, however old, and the mix still hears that voice.
TEST(HeadlessMixTest, TheRecordIsBoundedAndKeepsVoicesThatStillSound) {
    const std::string music = ConstantWav("record_music", 1000, 0.1);
    const std::string blip = ConstantWav("record_blip", 3000, 0.0005);
    HeadlessAudio audio;
    audio.SetHistoryLimit(8);
    const HeadlessAudio::Voice loop = audio.Play(music, 1.0f, true);
    for (int i = 0; i < 10'000; ++i) {
        audio.Play(blip, 1.0f, false);
        audio.Advance(0.001);
        // Each blip lasts 22 frames and ends before the next play 0.001 s later, so it may be
        // dropped; the bound allows up to twice the limit.
        ASSERT_LE(audio.History().size(), 16u) << "play " << i;
    }
    ASSERT_GE(audio.History().size(), 8u);
    EXPECT_EQ(audio.History().back().mVoice, loop + 10'000) << "the newest plays are kept, in order";
    // Voice numbers rise by one per play, so this holds when the list has no gap. The far older
    // loop is therefore not in it, though it still sounds.
    EXPECT_EQ(audio.History().front().mVoice + static_cast<int>(audio.History().size()) - 1,
              audio.History().back().mVoice);
    EXPECT_FALSE(audio.IsPlaying(loop + 1)) << "an old ended voice is forgotten";
    EXPECT_TRUE(audio.IsPlaying(loop)) << "the music still sounds";
    audio.SetVolume(loop, 0.25f);
    EXPECT_FLOAT_EQ(audio.VolumeOf(loop), 0.25f);
    audio.Advance(0.01);
    const HeadlessAudio::Mixdown mix = audio.Mix();
    ASSERT_FALSE(mix.mSamples.empty());
    // The last blip has ended by now, so the final sample is the music alone: 0.25 is 32 of 128
    // steps, giving 250.
    EXPECT_GT(mix.mSamples.back(), 0) << "the music is in the mix";
    EXPECT_LT(mix.mSamples.back(), 1000) << "at its lowered volume";
    audio.Stop(loop);
    EXPECT_FALSE(audio.IsPlaying(loop));
}

} // namespace
