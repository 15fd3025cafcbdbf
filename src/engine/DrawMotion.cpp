/*
 * Counts a motion in frames and applies its eased scale, fade and offset to draw items already in
 * a list, leaving the object's transform alone. Play rewinds the counter, OnFrame advances it, and
 * Apply reads it through Progress. On activation the component registers itself in its object's
 * mMotion. For a leaving object, LeaveAfterimage captures its draw items and hands them to a new
 * object, whose own DrawMotion draws them until its motion ends.
 */
#include "engine/DrawMotion.h"

#include "engine/Engine.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"

#include <algorithm>

namespace engine {

void DrawMotion::Play(const Settings& settings) {
    mSettings = settings;
    mFrame = 0;
    // OnFrame pauses itself once a motion is over, so a replay must resume it or the counter would
    // stay at 0.
    ResumeFrames();
}

void DrawMotion::SetLeaving(const Settings& settings) {
    mLeaving = settings;
    mHasLeaving = true;
}

float DrawMotion::Progress() const {
    // Also keeps a motion of zero frames from reaching the division below.
    if (!IsPlaying()) {
        return 1.0f;
    }
    const float t = Clamp01(static_cast<float>(mFrame) / static_cast<float>(mSettings.mFrames));
    // At frame 6 of 12, t is 0.5: easing out gives 0.875, easing in gives 0.125.
    if (mSettings.mEaseOut) {
        const float u = 1.0f - t;
        return 1.0f - u * u * u;
    }
    return t * t * t;
}

void DrawMotion::Apply(std::vector<DrawItem>& items, std::size_t first) const {
    // A finished motion that ends away from rest still applies: one that faded to alpha 0 keeps
    // the picture hidden.
    if (!IsPlaying() && mSettings.mToScale == 1.0f && mSettings.mToAlpha == 1.0f && mSettings.mToOffset.x == 0.0f &&
        mSettings.mToOffset.y == 0.0f) {
        return; // at rest: the picture is the object's own
    }
    const float p = Progress();
    const float scale = Lerp(mSettings.mFromScale, mSettings.mToScale, p);
    const float alpha = Clamp01(Lerp(mSettings.mFromAlpha, mSettings.mToAlpha, p));
    const Vec2 pivot = mIsAfterimage ? mPivot : Vec2{Transform().WorldPosition().x, Transform().WorldPosition().y};
    const Vec2 offset = Lerp(mSettings.mFromOffset, mSettings.mToOffset, p);
    // With pivot 100, scale 0.5 and offset 10, a point at 140 lands at 130.
    const auto place = [&](Vec2 point) { return pivot + (point - pivot) * scale + offset; };
    for (std::size_t i = first; i < items.size(); ++i) {
        DrawItem& item = items[i];
        switch (item.kind) {
        case DrawItem::Kind::Quad:
            item.quad.center = place(item.quad.center);
            item.quad.size = item.quad.size * scale;
            item.quad.tint.a *= alpha;
            break;
        case DrawItem::Kind::Text:
            item.text.center = place(item.text.center);
            item.text.scale *= scale;
            item.text.color.a *= alpha;
            item.text.outline.a *= alpha;
            break;
        case DrawItem::Kind::Strip:
            for (DrawStrip::Vertex& vertex : item.strip.vertices) {
                vertex.position = place(vertex.position);
                vertex.color.a *= alpha;
            }
            break;
        }
        if (item.clip) {
            // A list's frame moves with it, but a slide leaves it where it is: what slides in
            // shows only inside it.
            item.clip->center = pivot + (item.clip->center - pivot) * scale;
            item.clip->size = item.clip->size * scale;
        }
    }
}

int DrawMotion::CountAfterimages(const SceneObject& parent) {
    int count = 0;
    for (const RectTransform* child : parent.Transform().Children()) {
        const DrawMotion* motion = child->Object().GetComponent<DrawMotion>();
        if (motion != nullptr && motion->mIsAfterimage && !child->Object().IsDestroyed()) {
            ++count;
        }
    }
    return count;
}

void DrawMotion::OnActivate() { Object().mMotion = this; }

void DrawMotion::OnDestroyed() {
    // Another DrawMotion activated later on the same object may have taken the slot, and its
    // registration must survive.
    if (Object().mMotion == this) {
        Object().mMotion = nullptr;
    }
}

void DrawMotion::OnFrame() {
    if (!IsPlaying()) {
        PauseFrames();
        return;
    }
    ++mFrame;
    // With 12 frames, the twelfth visit ends the motion and destroys an afterimage at once; other
    // objects pause on the visit after.
    if (!IsPlaying() && mIsAfterimage) {
        GetEngine().Destroy(Object());
    }
}

void DrawMotion::Draw(RenderList& frame) const {
    if (mIsAfterimage) {
        frame.items.insert(frame.items.end(), mPicture.begin(), mPicture.end());
    }
}

void DrawMotion::LeaveAfterimage() {
    SceneObject& leaving = Object();
    RectTransform* parent = leaving.Transform().Parent();
    // A leaving motion of zero frames must stop here: its afterimage would pause on its first
    // OnFrame and never reach the Destroy call.
    if (!mHasLeaving || mLeaving.mFrames <= 0 || parent == nullptr || parent->Object().IsDestroyed() ||
        !leaving.IsActiveInHierarchy()) {
        return;
    }
    Engine& engine = GetEngine();
    RenderList picture;
    engine.DrawObject(leaving, picture, std::nullopt, false);
    if (picture.items.empty()) {
        return;
    }
    SceneObject& after = engine.CreateObject(cAfterimageName, &parent->Object());
    DrawMotion& motion = after.AddComponent<DrawMotion>();
    motion.mIsAfterimage = true;
    motion.mPivot = {leaving.Transform().WorldPosition().x, leaving.Transform().WorldPosition().y};
    motion.mPicture = std::move(picture.items);
    motion.Play(mLeaving);
}

} // namespace engine
