#pragma once

#include "foundation/SceneSingleton.h"

#include <string>

namespace engine {
class AudioSource;
}

/// Plays the looping music and the short sound effects, and keeps the two volume settings.
/// Created in the title scene, it survives into the game scene, so one instance serves the whole
/// run. It does not register itself; Instance() finds it.
class SoundManager : public SceneSingleton<SoundManager> {
public:
    static constexpr float cEffectLifetime = 30.0f; ///< seconds an effect's object lives

    /// Starts the music in a child object "BGM", looping at the music volume.
    void PlayBGM();
    /// Plays "Sound/SE/" + fileName once in its own child object, removed 30 seconds later.
    /// A name without a sound plays silence.
    void PlaySE(const std::string& fileName);

    /// Toggles a volume between on (1) and off (0): below one half turns it on. Returns the new value.
    float BGM_ChangeVol();
    float SE_ChangeVol();
    void BGM_VolumeOn();
    void BGM_VolumeOff();
    void SE_VolumeOn();
    void SE_VolumeOff();

    float VolumeBGM() const { return mVolumeBGM; }
    float VolumeSE() const { return mVolumeSE; }

    /// Reads both volumes (1 when nothing is stored).
    void Load();
    /// Stores both volumes, once Load has read them; they reach the file with the next save.
    void Save() const;

protected:
    void OnActivate() override;
    void OnFirstFrame() override;

private:
    void ApplyMusicVolume();

    engine::Ref<engine::AudioSource> mBGM;
    float mVolumeBGM = 1.0f;
    float mVolumeSE = 1.0f;
    bool mLoaded = false; ///< set by Load
};
