/*
 * Creates effects as children of the manager's own object and sees to their removal in one of two
 * ways. Timed effects are handed to the engine with a delay at once and then forgotten. Keyed
 * effects are entered in a map and stay until EffectDelete is called with the same key. Both ways
 * build through Create, which returns null on failure, and then nothing is timed or entered.
 */
#include "yard/EffectManager.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ParticleEmitter.h"
#include "yard/YardAssets.h"

// A null position leaves the effect where its template puts it. Otherwise the layer's own place is
// subtracted: with the layer at (10, 20) and a wanted place of (110, 70), the effect is created at
// (100, 50).
engine::SceneObject* EffectManager::Create(const std::string& templatePath, const engine::Vec3* position) {
    engine::Engine& engine = GetEngine();
    if (position == nullptr) {
        return engine.Instantiate(templatePath, &Object());
    }
    // Placed before it is activated, so that a burst starts where it is shown. The layer covers
    // the screen unscaled and unturned: a place in it is the screen place less the layer's own.
    return engine.Instantiate(templatePath, &Object(), *position - Transform().WorldPosition());
}

engine::SceneObject* EffectManager::EffectPlay(const std::string& name) {
    engine::SceneObject* effect = Create(YardAssets::cEffectFolder + name, nullptr);
    if (effect != nullptr) {
        // The returned pointer is good only until this delay runs out, so a caller should not hold
        // on to it for longer.
        GetEngine().Destroy(*effect, cLifeTime);
    }
    return effect;
}

engine::SceneObject* EffectManager::EffectPlay(const std::string& name, engine::Vec3 position) {
    engine::SceneObject* effect = Create(YardAssets::cEffectFolder + name, &position);
    if (effect != nullptr) {
        GetEngine().Destroy(*effect, cLifeTime);
    }
    return effect;
}

// Takes the path as given, without adding the effect folder that the EffectPlay overloads put in
// front of a name.
engine::SceneObject* EffectManager::Spawn(const std::string& templatePath, engine::Vec3 worldPosition, float seconds) {
    engine::SceneObject* effect = Create(templatePath, &worldPosition);
    if (effect != nullptr) {
        GetEngine().Destroy(*effect, seconds);
    }
    return effect;
}

engine::SceneObject* EffectManager::EffectPlay(const std::string& name, const std::string& key) {
    return Keep(name, nullptr, key);
}

engine::SceneObject* EffectManager::EffectPlay(const std::string& name, engine::Vec3 position, const std::string& key) {
    return Keep(name, &position, key);
}

engine::SceneObject* EffectManager::Keep(const std::string& name, const engine::Vec3* position,
                                         const std::string& key) {
    // Tested before anything is built, so a refused call leaves no stray object. A key whose
    // object has since been destroyed passes, and its old entry is overwritten below.
    if (IsPlaying(key)) {
        engine::Log::Error("effect key " + key + " is in use; " + name + " not played");
        return nullptr;
    }
    engine::SceneObject* effect = Create(YardAssets::cEffectFolder + name, position);
    if (effect == nullptr) {
        return nullptr;
    }
    Kept kept;
    kept.mObject.Reset(effect);
    kept.mEmitter.Reset(effect->GetComponentInChildren<engine::ParticleEmitter>());
    mEffectList[key] = std::move(kept);
    return effect;
}

void EffectManager::EffectDelete(const std::string& key) {
    const auto found = mEffectList.find(key);
    if (found == mEffectList.end()) {
        return;
    }
    if (engine::ParticleEmitter* emitter = found->second.mEmitter.Get()) {
        GetEngine().Destroy(*emitter);
    }
    // The object stays no longer than its effect: left behind, every keyed play would leave an
    // empty object in the scene for good.
    if (engine::SceneObject* object = found->second.mObject.Get()) {
        GetEngine().Destroy(*object);
    }
    mEffectList.erase(found);
}

void EffectManager::Process(engine::SceneObject& obj) {
    // The true argument keeps the object's place on screen while its parent changes.
    obj.Transform().SetParent(&Object().Transform(), true);
    GetEngine().Destroy(obj, cLifeTime);
}

bool EffectManager::IsPlaying(const std::string& key) const {
    const auto found = mEffectList.find(key);
    // An entry alone is not enough: its object may have been destroyed elsewhere, which leaves the
    // reference null.
    return found != mEffectList.end() && found->second.mObject.Get() != nullptr;
}

// Null has several causes: an unknown key, an effect without an emitter, or an emitter already
// destroyed.
engine::ParticleEmitter* EffectManager::Emitter(const std::string& key) const {
    const auto found = mEffectList.find(key);
    return found == mEffectList.end() ? nullptr : found->second.mEmitter.Get();
}
