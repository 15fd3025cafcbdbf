/*
 * Moves an object sideways along a sine that shrinks evenly to nothing over cFrames ticks, then
 * pauses its frames until Play resumes them.
 */
#include "hud/Shake.h"

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"

#include <cmath>

namespace {
constexpr float cPi = 3.14159265358979f;
} // namespace

void Shake::Play(engine::SceneObject& target) {
    Shake* shake = target.GetComponent<Shake>();
    if (shake == nullptr) {
        shake = &target.AddComponent<Shake>();
    }
    shake->Start();
}

bool Shake::IsShaking(const engine::SceneObject& target) {
    const Shake* shake = target.GetComponent<Shake>();
    return shake != nullptr && shake->mFrame < cFrames;
}

void Shake::Start() {
    // Taken only while standing still: in mid-shake the position includes the offset, and repeated
    // taps would shift the object for good.
    if (mFrame >= cFrames) {
        const engine::Vec3 at = Transform().AnchoredPosition();
        mHome = {at.x, at.y};
    }
    mFrame = 0;
    ResumeFrames();
}

void Shake::OnFrame() {
    if (mFrame >= cFrames) {
        PauseFrames();
        return;
    }
    ++mFrame;
    // On tick 1, 16 * 23/24 * sin(60°) gives about 13.3 units.
    const float left = 1.0f - static_cast<float>(mFrame) / static_cast<float>(cFrames);
    const float swing = std::sin(2.0f * cPi * static_cast<float>(mFrame) / cSwingsFrames);
    const float offset = mFrame >= cFrames ? 0.0f : cAmplitude * left * swing;
    Transform().SetAnchoredPosition(engine::Vec2{mHome.x + offset, mHome.y});
}
