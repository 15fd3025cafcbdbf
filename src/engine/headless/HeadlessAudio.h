#pragma once

#include "engine/Backend.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

/// Plays nothing but remembers: the recent Play calls in order, and each voice's volume and
/// length, so headless runs and tests can check which sounds the game started and when. The
/// record is bounded (a long headless run plays sounds for hours): it keeps at least the last
/// HistoryLimit() plays, and every voice that still sounds (the looping music) stays known
/// however old it is. Time
/// moves only by Advance(). Lengths come from the WAV header; a file that cannot be read, or is
/// not a WAV (OGG), gives a voice of length 0 that has already ended.
class HeadlessAudio : public AudioDevice {
public:
    /// One Play call as it was made.
    struct PlayRecord {
        std::string mFile;
        float mVolume = 1.0f;
        bool mLoop = false;
        double mTime = 0.0; ///< seconds on this device's clock when Play was called
        Voice mVoice = cNoVoice;
    };

    Voice Play(const std::string& file, float volume, bool loop) override;
    void SetVolume(Voice voice, float volume) override;
    void Stop(Voice voice) override;
    /// A voice plays from its start for its length, or until stopped when it loops.
    bool IsPlaying(Voice voice) const override;

    /// Moves the clock on by `seconds`.
    void Advance(double seconds) { mNow += seconds; }
    double Now() const { return mNow; }

    /// The plays kept, oldest first: at least the last HistoryLimit() ones.
    const std::vector<PlayRecord>& History() const { return mHistory; }
    static constexpr std::size_t cDefaultHistoryLimit = 4096;
    std::size_t HistoryLimit() const { return mHistoryLimit; }
    /// At least 1.
    void SetHistoryLimit(std::size_t plays);
    /// The voice's current volume as last set; 0 for an unknown voice.
    float VolumeOf(Voice voice) const;
    /// The voice's length in seconds; 0 for an unknown voice.
    double DurationOf(Voice voice) const;

    /// Seconds of sound in a RIFF/WAVE file (data bytes over bytes per second); empty when
    /// the file cannot be read or is no WAV.
    static std::optional<double> WavDuration(const std::string& file);

    /// 16-bit PCM of a WAV file as stereo frames (left, right, left, ...) at `rate`: mono is
    /// doubled and another rate is resampled to the nearest sample, as the sound device's loader
    /// converts. Empty when the file cannot be read or is not 16-bit PCM.
    static std::vector<std::int16_t> ReadStereoPcm(const std::string& file, int rate);

    /// What the sound device would have sent to the speakers.
    struct Mixdown {
        static constexpr int cRate = 44100; ///< frames per second, the device's rate
        std::vector<std::int16_t> mSamples; ///< stereo frames, left then right
        std::size_t mClippedSamples = 0;    ///< samples pinned at a rail of the 16-bit range
        double mPeakDecibels = -200.0;      ///< loudest unclipped sum (dBFS): above 0 means clipping
        int mDroppedVoices = 0;             ///< plays refused because every channel was busy
    };
    /// Renders every voice kept (see History), from the clock's start to Now(), the way the mixer of
    /// the windowed game sums them: each voice on the lowest free of `channels` channels, scaled
    /// by its volume in 128 steps, added channel by channel into 16-bit stereo and clamped at
    /// every addition. Volume changes and stops take effect at the sample they happened at.
    Mixdown Mix(int channels = 32) const;

private:
    struct VoiceState {
        double mStart = 0.0;
        double mDuration = 0.0;
        float mVolume = 1.0f;
        bool mLoop = false;
        bool mStopped = false;
        double mStoppedAt = 0.0;
        std::vector<std::pair<double, float>> mVolumeChanges; ///< (time, volume) after the start
    };

    const VoiceState* Find(Voice voice) const;
    VoiceState* Find(Voice voice);
    bool Sounding(const VoiceState& state) const;
    /// Forgets the oldest plays past the limit, keeping those that still sound aside.
    void Trim();

    struct Kept {
        PlayRecord mRecord;
        VoiceState mState;
    };

    double mNow = 0.0;
    std::size_t mHistoryLimit = cDefaultHistoryLimit;
    std::vector<PlayRecord> mHistory; ///< voices mFirstVoice on, in order
    std::vector<VoiceState> mVoices;  ///< the same voices' states
    Voice mFirstVoice = 0;            ///< handles are never reused
    Voice mNextVoice = 0;
    std::unordered_map<Voice, Kept> mStillSounding;     ///< older voices that had not ended when trimmed
    std::unordered_map<std::string, double> mDurations; ///< per file, read once
};

} // namespace engine
