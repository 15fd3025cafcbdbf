/*
 * Simulates short-lived particles and turns each live one into a quad for the frame's render list.
 * Activation or a direct play resets the emission clock, and each advance then releases a waiting
 * burst, ages and moves the particles, drops expired ones and emits new ones by rate. Spawning and
 * drawing must agree on the coordinate space, since stored positions are relative to the object in
 * local mode and on screen otherwise.
 */
#include "engine/ParticleEmitter.h"

#include "engine/Engine.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"

#include <algorithm>

namespace engine {

void ParticleEmitter::OnActivate() {
    if (mPlayOnActivate) {
        StartEmitting();
        mBurstPending = true;
    }
}

void ParticleEmitter::StartEmitting() {
    mEmitting = true;
    mPlayTime = 0.0f;
    mEmitted = 0.0f;
}

void ParticleEmitter::Play() {
    StartEmitting();
    // Drops a burst still waiting from activation; otherwise the next advance would release mBurst
    // particles a second time.
    mBurstPending = false;
    for (int i = 0; i < mBurst; ++i) {
        Spawn();
    }
}

void ParticleEmitter::Stop(bool withChildren) {
    mEmitting = false;
    if (!withChildren) {
        return;
    }
    for (RectTransform* child : Transform().Children()) {
        for (Component* component : child->Object().Components()) {
            if (auto* emitter = dynamic_cast<ParticleEmitter*>(component)) {
                // Recursion carries the stop on to the children of that emitter's object.
                emitter->Stop(true);
            }
        }
    }
}

void ParticleEmitter::Spawn() {
    Random& random = GetEngine().GetRandom();
    Particle p;
    // Local particles start around zero because Draw adds the object's position later.
    const Vec2 origin = mLocalSpace ? Vec2{} : Transform().WorldPosition().xy();
    const float angle = mDirection + random.Range(-mSpread, mSpread);
    const float radius = random.Range(0.0f, mSpawnRadius);
    p.mPosition = origin + Rotate({radius, 0.0f}, random.Range(0.0f, 360.0f));
    p.mVelocity = Rotate({random.Range(mSpeedMin, mSpeedMax), 0.0f}, angle);
    p.mRotation = random.Range(0.0f, 360.0f);
    p.mSpin = random.Range(0.0f, 1.0f) < 0.5f ? -mSpin : mSpin;
    mParticles.push_back(p);
}

void ParticleEmitter::Advance(float seconds) {
    if (mBurstPending) {
        // Born now, where the object has been placed since activation, and aged with this frame
        // as a burst released at activation would have been.
        mBurstPending = false;
        for (int i = 0; i < mBurst; ++i) {
            Spawn();
        }
    }
    for (Particle& p : mParticles) {
        p.mAge += seconds;
        p.mVelocity.y -= mGravity * seconds;
        p.mPosition = p.mPosition + p.mVelocity * seconds;
        p.mRotation += p.mSpin * seconds;
    }
    // Runs before the rate emission below, so particles born there are first aged on the next
    // advance.
    std::erase_if(mParticles, [&](const Particle& p) { return p.mAge >= mLifetime; });
    if (!mEmitting) {
        return;
    }
    mPlayTime += seconds;
    if (mDuration > 0.0f && mPlayTime >= mDuration) {
        mEmitting = false;
        return;
    }
    // The fraction carries over between frames: at 20 per second and 0.016 s steps, 0.32 is added
    // each time, so the fourth step reaches 1.28, spawns one and keeps 0.28.
    mEmitted += mRate * seconds;
    while (mEmitted >= 1.0f) {
        mEmitted -= 1.0f;
        Spawn();
    }
}

void ParticleEmitter::Draw(RenderList& frame) const {
    const Vec3 worldScale = Transform().WorldScale();
    const float scale = worldScale.y;
    // Local particles go through the object's placement; screen ones are where they are.
    const Vec2 origin = mLocalSpace ? Transform().WorldPosition().xy() : Vec2{};
    const float turn = mLocalSpace ? Transform().WorldRotation() : 0.0f;
    for (const Particle& p : mParticles) {
        // A zero lifetime counts as fully aged, which avoids dividing by zero for particles drawn
        // before their first advance.
        const float t = mLifetime > 0.0f ? p.mAge / mLifetime : 1.0f;
        const float size = Lerp(mStartSize, mEndSize, t) * scale;
        DrawItem item;
        item.kind = DrawItem::Kind::Quad;
        item.quad.imageFile = mSprite ? mSprite->mFile : std::string();
        item.quad.center = p.mPosition;
        item.quad.rotation = p.mRotation;
        if (mLocalSpace) {
            // Scale comes before the turn, so uneven scaling follows the object's own axes.
            item.quad.center = origin + Rotate({p.mPosition.x * worldScale.x, p.mPosition.y * worldScale.y}, turn);
            item.quad.rotation += turn;
        }
        item.quad.size = {size, size};
        item.quad.tint = {Lerp(mStartColor.r, mEndColor.r, t), Lerp(mStartColor.g, mEndColor.g, t),
                          Lerp(mStartColor.b, mEndColor.b, t), Lerp(mStartColor.a, mEndColor.a, t)};
        item.quad.blend = mBlend;
        frame.items.push_back(std::move(item));
    }
}

} // namespace engine
