#include "engine/sdl/SdlMixerAudio.h"

#include "engine/Log.h"
#include "engine/Math.h"

#include <SDL.h>

#include <climits>
#include <cmath>

namespace engine {

namespace {

constexpr int cFrequency = 44100;   // Hz: the rate the game's sounds are made at
constexpr int cBufferFrames = 1024; // ~23 ms at 44.1 kHz: short enough for taps to feel immediate
constexpr int cMaxSerial = INT_MAX / SdlMixerAudio::cChannels - 1;

int ToMixerVolume(float volume) { return static_cast<int>(std::lround(Clamp01(volume) * MIX_MAX_VOLUME)); }

} // namespace

SdlMixerAudio::SdlMixerAudio() {
    Mix_Init(MIX_INIT_OGG); // WAV needs no decoder; without Ogg support only OGG files fail
    if (OpenDevice()) {
        return;
    }
    const std::string reason = Mix_GetError();
    // No sound card (a server, a container): SDL's dummy driver consumes the sound silently,
    // so the game runs the same. The hint must override SDL_AUDIODRIVER if that is what failed.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    const bool opened = OpenDevice();
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (opened) {
        Log::Info("no sound device (" + reason + "): sounds play silently");
    } else {
        Log::Error("no sound device, not even a silent one (" + reason + "; " + Mix_GetError() + "): sounds are off");
    }
}

bool SdlMixerAudio::OpenDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return false;
    }
    if (Mix_OpenAudio(cFrequency, MIX_DEFAULT_FORMAT, 2, cBufferFrames) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(cChannels);
    mOpen = true;
    const char* driver = SDL_GetCurrentAudioDriver();
    mDriverName = driver ? driver : "";
    return true;
}

SdlMixerAudio::~SdlMixerAudio() {
    if (mOpen) {
        Mix_HaltChannel(-1); // no channel may still read a chunk that is freed next
        mChunks.clear();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    Mix_Quit();
}

Mix_Chunk* SdlMixerAudio::ChunkFor(const std::string& file) {
    const auto found = mChunks.find(file);
    if (found != mChunks.end()) {
        return found->second.get();
    }
    if (mFailedFiles.contains(file)) {
        return nullptr;
    }
    // Whole files are decoded into memory: even a music loop of a minute is ~10 MB, and a chunk
    // can play on any channel, unlike SDL_mixer's single music stream.
    ChunkPtr chunk(Mix_LoadWAV(file.c_str()), &Mix_FreeChunk);
    if (!chunk) {
        mFailedFiles.insert(file);
        Log::Error("sound not played: " + file + ": " + Mix_GetError());
        return nullptr;
    }
    return mChunks.emplace(file, std::move(chunk)).first->second.get();
}

AudioDevice::Voice SdlMixerAudio::Play(const std::string& file, float volume, bool loop) {
    if (!mOpen) {
        return cNoVoice;
    }
    Mix_Chunk* chunk = ChunkFor(file);
    if (!chunk) {
        return cNoVoice;
    }
    // The channel is chosen here rather than by Mix_PlayChannel(-1) so that its volume is set
    // before the first sample plays.
    int channel = -1;
    for (int candidate = 0; candidate < cChannels; ++candidate) {
        if (!Mix_Playing(candidate)) {
            channel = candidate;
            break;
        }
    }
    if (channel < 0) {
        if (!mReportedFull) {
            mReportedFull = true;
            Log::Error("sound not played: all " + std::to_string(cChannels) + " channels are busy");
        }
        return cNoVoice;
    }
    Mix_Volume(channel, ToMixerVolume(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        return cNoVoice;
    }
    int& serial = mSerials[static_cast<std::size_t>(channel)];
    serial = serial >= cMaxSerial ? 1 : serial + 1;
    return serial * cChannels + channel;
}

int SdlMixerAudio::ChannelOf(Voice voice) const {
    if (!mOpen || voice < cChannels) { // serials start at 1, so no voice is below cChannels
        return -1;
    }
    const int channel = voice % cChannels;
    if (mSerials[static_cast<std::size_t>(channel)] != voice / cChannels || !Mix_Playing(channel)) {
        return -1;
    }
    return channel;
}

void SdlMixerAudio::SetVolume(Voice voice, float volume) {
    const int channel = ChannelOf(voice);
    if (channel >= 0) {
        Mix_Volume(channel, ToMixerVolume(volume));
    }
}

void SdlMixerAudio::Stop(Voice voice) {
    const int channel = ChannelOf(voice);
    if (channel >= 0) {
        Mix_HaltChannel(channel);
    }
}

bool SdlMixerAudio::IsPlaying(Voice voice) const { return ChannelOf(voice) >= 0; }

} // namespace engine
