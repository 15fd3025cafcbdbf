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

/// Plays effect templates ("prefabs/" + name) by name: either for a fixed lifetime, or until they
/// are removed by a key; and the yard's own bursts (Spawn). The manager's object is the yard's
/// effect layer: every effect is made inside it, over the trains and under the HUD and every
/// window with its veil, so that nothing the yard plays ever shows over a window.
class EffectManager : public SceneSingleton<EffectManager> {
public:
    static constexpr float cLifeTime = 3.0f; ///< seconds an effect played without a key lasts

    /// Creates the effect in the effect layer and removes it after cLifeTime seconds. Null (with
    /// an error line) when there is no such template.
    engine::SceneObject* EffectPlay(const std::string& name);
    /// The same, placed at a world position (reference units) before it starts.
    engine::SceneObject* EffectPlay(const std::string& name, engine::Vec3 position);
    /// Creates the effect in the effect layer and keeps its particle emitter under `key` until
    /// EffectDelete(key); it is not timed. A key that holds a live effect already keeps it:
    /// nothing is created (one error line).
    engine::SceneObject* EffectPlay(const std::string& name, const std::string& key);
    engine::SceneObject* EffectPlay(const std::string& name, engine::Vec3 position, const std::string& key);
    /// Removes the effect kept under `key` (its particle emitter and the object created for it)
    /// and the key. A key that is not kept has nothing to remove.
    void EffectDelete(const std::string& key);
    /// Attaches `obj` to the effect layer (where it is on screen) and removes it after cLifeTime
    /// seconds.
    void Process(engine::SceneObject& obj);
    /// A burst of the yard (a box opening, a merge, a lap's coins) from its full template path,
    /// made in the effect layer at a screen position (reference units) and removed after
    /// `seconds`. Null (with an error line) when there is no such template.
    engine::SceneObject* Spawn(const std::string& templatePath, engine::Vec3 worldPosition, float seconds);

    /// Whether `key` holds a live effect.
    bool IsPlaying(const std::string& key) const;
    /// The particle emitter kept under `key`, or null.
    engine::ParticleEmitter* Emitter(const std::string& key) const;

private:
    struct Kept {
        engine::Ref<engine::SceneObject> mObject;      ///< what the template built
        engine::Ref<engine::ParticleEmitter> mEmitter; ///< its particle emitter, may be absent
    };
    /// Builds `templatePath` in the effect layer, at a screen position when one is given.
    engine::SceneObject* Create(const std::string& templatePath, const engine::Vec3* position);
    engine::SceneObject* Keep(const std::string& name, const engine::Vec3* position, const std::string& key);

    std::map<std::string, Kept> mEffectList;
};
