#pragma once

#include "engine/AudioClip.h"
#include "engine/Backend.h"
#include "engine/Component.h"

#include <memory>

namespace engine {

/// Plays a sound clip through the platform's audio device. Destroying it stops the sound.
class AudioSource : public Component {
public:
    std::shared_ptr<const AudioClip> mClip;
    bool mLoop = false;

    void Play();
    void Stop();
    bool IsPlaying() const;
    float Volume() const { return mVolume; }
    /// 0..1; applies to the sound already playing.
    void SetVolume(float volume);

protected:
    void OnDestroyed() override { Stop(); }

private:
    float mVolume = 1.0f;
    AudioDevice::Voice mVoice = AudioDevice::cNoVoice;
};

} // namespace engine
