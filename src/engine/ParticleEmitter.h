#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/RenderList.h"

#include <memory>
#include <vector>

namespace engine {

struct Sprite;

/// A simple particle system. Particles are born at the object's position (spread over
/// mSpawnRadius), fly in a direction within mSpread of mDirection, and fade and resize over their
/// life. By default they live in screen space, so they stay behind when the object moves on; with
/// mLocalSpace they live in the object's own space and move, turn and scale with it.
class ParticleEmitter : public Component {
public:
    std::shared_ptr<const Sprite> mSprite; ///< null draws plain squares
    float mRate = 20.0f;                   ///< particles per second while emitting
    int mBurst = 0;                        ///< particles released at once by Play()
    float mDuration = 0.0f;                ///< seconds of emission after Play(); 0 emits until Stop()
    float mLifetime = 0.8f;                ///< seconds a particle lives
    float mSpeedMin = 60.0f;               ///< reference units per second
    float mSpeedMax = 160.0f;
    float mDirection = 90.0f; ///< degrees, counter-clockwise from +x (90 = up)
    float mSpread = 180.0f;   ///< degrees either side of mDirection
    float mSpawnRadius = 0.0f;
    float mGravity = 0.0f; ///< units per second squared, downward
    float mStartSize = 24.0f;
    float mEndSize = 8.0f;
    Color mStartColor;
    Color mEndColor = Color::White().WithAlpha(0.0f);
    float mSpin = 0.0f; ///< degrees per second, random sign
    BlendMode mBlend = BlendMode::Additive;
    /// Particles are kept relative to the object (positions, speeds and gravity in its units) and
    /// drawn through its placement: an effect that belongs to a moving panel goes where it goes.
    bool mLocalSpace = false;
    /// Plays when the object is activated. The burst then leaves on the emitter's first advance,
    /// so that a caller who places the object after creating it (in the same frame) still sees
    /// the particles born at the new place.
    bool mPlayOnActivate = false;

    void Play();
    /// Stops emitting; live particles fade out normally. With `withChildren`, emitters on child
    /// objects stop too.
    void Stop(bool withChildren = true);
    bool IsEmitting() const { return mEmitting; }
    int LiveParticles() const { return static_cast<int>(mParticles.size()); }

protected:
    void OnActivate() override;
    void Advance(float seconds) override;
    void Draw(RenderList& frame) const override;

private:
    struct Particle {
        Vec2 mPosition;
        Vec2 mVelocity;
        float mAge = 0.0f;
        float mRotation = 0.0f;
        float mSpin = 0.0f;
    };
    void Spawn();
    void StartEmitting();

    std::vector<Particle> mParticles;
    bool mEmitting = false;
    float mEmitted = 0.0f;      ///< fractional particles owed by the rate
    float mPlayTime = 0.0f;     ///< seconds since Play()
    bool mBurstPending = false; ///< played on activation; the burst waits for the first advance
};

} // namespace engine
