#pragma once

#include "engine/Math.h"
#include "engine/Ref.h"
#include "foundation/SceneSingleton.h"

#include <map>
#include <string>

namespace engine {
class ParticleEmitter;
class SceneObject;
} // namespace engine

/// Plays effect templates ("prefabs/" + name) by name: either for a fixed lifetime under the
/// manager's own object, or until they are removed by a key.
class EffectManager : public SceneSingleton<EffectManager> {
public:
    static constexpr const char* cFolder = "prefabs/";
    static constexpr float cLifeTime = 3.0f; ///< seconds an effect played without a key lasts

    /// Creates the effect at the top level of the scene and hands it to Process. Null (with an
    /// error line) when there is no such template.
    engine::SceneObject* EffectPlay(const std::string& name);
    /// The same, placed at a world position (reference units) before it starts.
    engine::SceneObject* EffectPlay(const std::string& name, engine::Vec3 position);
    /// Creates the effect and keeps its particle emitter under `key` until EffectDelete(key); it is
    /// neither attached to the manager nor timed. A key that holds a live effect already keeps it:
    /// nothing is created (one error line).
    engine::SceneObject* EffectPlay(const std::string& name, const std::string& key);
    engine::SceneObject* EffectPlay(const std::string& name, engine::Vec3 position, const std::string& key);
    /// Removes the effect kept under `key` (its particle emitter and the object created for it)
    /// and the key. A key that is not kept has nothing to remove.
    void EffectDelete(const std::string& key);
    /// Attaches `obj` to the manager's object and removes it after cLifeTime seconds.
    void Process(engine::SceneObject& obj);

    /// Whether `key` holds a live effect.
    bool IsPlaying(const std::string& key) const;
    /// The particle emitter kept under `key`, or null.
    engine::ParticleEmitter* Emitter(const std::string& key) const;

private:
    struct Kept {
        engine::Ref<engine::SceneObject> mObject;      ///< what the template built
        engine::Ref<engine::ParticleEmitter> mEmitter; ///< its particle emitter, may be absent
    };
    engine::SceneObject* Create(const std::string& name, const engine::Vec3* position);
    engine::SceneObject* Keep(const std::string& name, const engine::Vec3* position, const std::string& key);

    std::map<std::string, Kept> mEffectList;
};
