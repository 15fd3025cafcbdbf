#include "hud/SoundManager.h"

#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "foundation/SaveData.h"
#include "hud/HudAssets.h"

#include <charconv>
#include <cmath>

void SoundManager::OnActivate() {
    // No registration: the manager survives scene changes and is found on first use.
    Object().MarkPersistent();
}

void SoundManager::OnFirstFrame() { Load(); }

namespace {

/// A saved volume: a share from 0 to 1. Anything else (not a number, NaN, out of range) is
/// damage: the full volume, with one error line, so that it is not saved again.
float SavedVolume(const char* key) {
    if (!SaveData::ContainsKey(key)) {
        return 1.0f;
    }
    const std::string text = SaveData::GetString(key);
    float volume = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), volume);
    const bool number = !text.empty() && error == std::errc() && end == text.data() + text.size();
    if (number && std::isfinite(volume) && volume >= 0.0f && volume <= 1.0f) {
        return volume;
    }
    engine::Log::Error(std::string("saved ") + key + " \"" + text + "\" is not a volume; it is now 1");
    return 1.0f;
}

} // namespace

void SoundManager::Load() {
    mVolumeBGM = SavedVolume("mVolumeBGM");
    mVolumeSE = SavedVolume("mVolumeSE");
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
    source.mClip = engine.GetResources().LoadAudio(HudAssets::cMusic);
    source.mLoop = true;
    source.SetVolume(mVolumeBGM);
    source.Play();
    mBGM.Reset(&source);
}

void SoundManager::PlaySE(const std::string& fileName) {
    engine::Engine& engine = GetEngine();
    engine::SceneObject& holder = engine.CreateObject(fileName, &Object());
    auto& source = holder.AddComponent<engine::AudioSource>();
    source.mClip = engine.GetResources().LoadAudio(HudAssets::cSoundFolder + fileName);
    source.mLoop = false;
    source.SetVolume(mVolumeSE);
    source.Play();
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
