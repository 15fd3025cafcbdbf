#pragma once

#include "engine/Backend.h"

#include "engine/sdl/LazyLibraries.h"

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace engine {

/// Plays sounds through SDL_mixer, each on a free mixer channel. Without a sound device it opens
/// SDL's dummy driver so sounds play into nothing; when even that fails it plays nothing and says
/// so once. A voice is a channel plus the number of the sound started on it, so a handle kept
/// after its sound ended never reaches the next sound on that channel.
class SdlMixerAudio : public AudioDevice {
public:
    static constexpr int cChannels = 32;

    SdlMixerAudio();
    ~SdlMixerAudio() override;
    SdlMixerAudio(const SdlMixerAudio&) = delete;
    SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

    Voice Play(const std::string& file, float volume, bool loop) override;
    void SetVolume(Voice voice, float volume) override;
    void Stop(Voice voice) override;
    bool IsPlaying(Voice voice) const override;

    /// The SDL audio driver that was opened ("pulseaudio", "alsa", "dummy", ...); empty when
    /// no device could be opened and sounds are off.
    const std::string& DriverName() const { return mDriverName; }

private:
    using ChunkPtr = std::unique_ptr<Mix_Chunk, decltype(&Mix_FreeChunk)>;

    /// The channel the voice still owns, or -1 for a stale, unknown or finished voice.
    int ChannelOf(Voice voice) const;
    Mix_Chunk* ChunkFor(const std::string& file);
    bool OpenDevice();

    bool mOpen = false;
    std::string mDriverName;
    std::array<int, cChannels> mSerials{}; ///< number of the sound last started on each channel
    std::unordered_map<std::string, ChunkPtr> mChunks;
    std::unordered_set<std::string> mFailedFiles;
    bool mReportedFull = false;
};

} // namespace engine
