/*
 * Keeps at most one voice per source, and the stored handle decides whether the audio device is
 * called at all.
 */
#include "engine/AudioSource.h"

#include "engine/Engine.h"

#include <algorithm>

namespace engine {

void AudioSource::Play() {
    // Without this, a replay would lose the old voice's handle and could no longer stop it.
    Stop();
    if (mClip) {
        mVoice = GetEngine().Audio().Play(mClip->mFile, mVolume, mLoop);
    }
}

void AudioSource::Stop() {
    if (mVoice != AudioDevice::cNoVoice) {
        GetEngine().Audio().Stop(mVoice);
        mVoice = AudioDevice::cNoVoice;
    }
}

bool AudioSource::IsPlaying() const { return mVoice != AudioDevice::cNoVoice && GetEngine().Audio().IsPlaying(mVoice); }

void AudioSource::SetVolume(float volume) {
    mVolume = std::clamp(volume, 0.0f, 1.0f);
    if (mVoice != AudioDevice::cNoVoice) {
        GetEngine().Audio().SetVolume(mVoice, mVolume);
    }
}

} // namespace engine
