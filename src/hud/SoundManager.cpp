/*
 * Plays music and effects through child objects that each carry one audio source, and holds the
 * two volumes in memory. Load fills the volumes from the save data on the first frame, and Save
 * writes them back. A music volume change reaches the playing source at once, while an effect
 * takes its volume when it starts.
 */
#include "hud/SoundManager.h"

#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "foundation/SaveData.h"

void SoundManager::OnActivate() {
    // No registration: the manager survives scene changes and is found on first use.
    Object().MarkPersistent();
}

void SoundManager::OnFirstFrame() { Load(); }

// Both volumes are overwritten here, so a change made before the first frame does not last.
void SoundManager::Load() {
    mVolumeBGM = SaveData::GetFloat("mVolumeBGM", 1.0f);
    mVolumeSE = SaveData::GetFloat("mVolumeSE", 1.0f);
    mLoaded = true;
}

void SoundManager::Save() const {
    if (!mLoaded) {
        return; // the saved volumes were never read: the file keeps them
    }
    SaveData::SetFloat("mVolumeBGM", mVolumeBGM);
    SaveData::SetFloat("mVolumeSE", mVolumeSE);
}

void SoundManager::PlayBGM() {
    engine::Engine& engine = GetEngine();
    engine::SceneObject& holder = engine.CreateObject("BGM", &Object());
    auto& source = holder.AddComponent<engine::AudioSource>();
    source.mClip = engine.GetResources().LoadAudio(cMusicPath);
    source.mLoop = true;
    source.SetVolume(mVolumeBGM);
    source.Play();
    // Kept so that ApplyMusicVolume can reach the source while it plays.
    mBGM.Reset(&source);
}

void SoundManager::PlaySE(const std::string& fileName) {
    engine::Engine& engine = GetEngine();
    engine::SceneObject& holder = engine.CreateObject(fileName, &Object());
    auto& source = holder.AddComponent<engine::AudioSource>();
    source.mClip = engine.GetResources().LoadAudio(cEffectFolder + fileName);
    source.mLoop = false;
    source.SetVolume(mVolumeSE);
    source.Play();
    // The holder is removed by time, not when the sound ends, so an effect must be shorter than
    // cEffectLifetime.
    engine.Destroy(holder, cEffectLifetime);
}

void SoundManager::ApplyMusicVolume() {
    // Without music the new volume is only stored; PlayBGM applies it when it starts.
    if (engine::AudioSource* music = mBGM.Get()) {
        music->SetVolume(mVolumeBGM);
    }
}

float SoundManager::BGM_ChangeVol() {
    // The result is always exactly 0 or 1: a stored 0.3 becomes 1 and 0.7 becomes 0.
    mVolumeBGM = mVolumeBGM < 0.5f ? 1.0f : 0.0f;
    ApplyMusicVolume();
    return mVolumeBGM;
}

float SoundManager::SE_ChangeVol() {
    mVolumeSE = mVolumeSE < 0.5f ? 1.0f : 0.0f;
    return mVolumeSE;
}

void SoundManager::BGM_VolumeOn() {
    mVolumeBGM = 1.0f;
    ApplyMusicVolume();
}

void SoundManager::BGM_VolumeOff() {
    mVolumeBGM = 0.0f;
    ApplyMusicVolume();
}

void SoundManager::SE_VolumeOn() { mVolumeSE = 1.0f; }

void SoundManager::SE_VolumeOff() { mVolumeSE = 0.0f; }
