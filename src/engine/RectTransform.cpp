#include "engine/RectTransform.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/TriggerArea.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// One counter serves all transforms, so two recomputations never share a number. It is raised
// before use, which leaves 0 for transforms not yet computed.
std::uint64_t sNextGeneration = 0; // main thread only

} // namespace

void RectTransform::SetAnchoredPosition(Vec3 position) {
    if (!SameBits(position, mAnchoredPosition)) {
        mAnchoredPosition = position;
        ++mLocalRevision;
        Invalidate();
    }
}

void RectTransform::SetLocalScale(Vec3 scale) {
    if (!SameBits(scale, mScale)) {
        mScale = scale;
        ++mLocalRevision;
        Invalidate();
    }
}

void RectTransform::SetLocalRotation(float degrees) {
    if (!SameBits(degrees, mRotation)) {
        mRotation = degrees;
        ++mLocalRevision;
        Invalidate();
    }
}

void RectTransform::SetLocal(const Vec3& position, float degrees, const Vec3& scale) {
    if (SameBits(position, mAnchoredPosition) & SameBits(degrees, mRotation) & SameBits(scale, mScale)) {
        return;
    }
    mAnchoredPosition = position;
    mRotation = degrees;
    mScale = scale;
    ++mLocalRevision;
    Invalidate();
}

void RectTransform::SetSize(Vec2 size) {
    if (!SameBits(size, mSize)) {
        mSize = size;
        // Size takes no part in the world position, scale or rotation, so nothing is invalidated
        // and WorldGeneration stays the same.
        NoteTriggers(); // an area without its own size is the object's rectangle
    }
}

void RectTransform::TellTriggers() const {
    // What TriggerArea::Changed does, inline: every move of an object with areas comes here.
    Engine& engine = mObject->GetEngine();
    for (TriggerArea* area = mTriggers; area != nullptr; area = area->mNextOnObject) {
        if (!area->mFlagged && area->mRecord != ~std::uint32_t{0}) {
            engine.NoteTriggerChanged(*area);
        }
    }
}

// Relies on a clean transform having only clean ancestors, which Recompute ensures by refreshing
// the parent first. Clearing mWorldDirty anywhere else without doing so would make the early
// return skip descendants that still hold old values.
void RectTransform::Invalidate() {
    if (mWorldDirty) {
        return; // and so is everything below it; its areas were told when it became so
    }
    mWorldDirty = true;
    NoteTriggers();
    for (RectTransform* child : mChildren) {
        if (!child->mWorldDirty) { // most often already so: nothing reads the world values between moves
            child->Invalidate();
        }
    }
}

void RectTransform::Recompute() const {
    if (mParent == nullptr) {
        mWorldPosition = mAnchoredPosition;
        mWorldScale = mScale;
        mWorldRotation = mRotation;
    } else {
        // Must come before the parent's cached fields are read directly below, since they may be
        // out of date.
        mParent->Refresh();
        const Vec3 origin = mParent->mWorldPosition;
        const Vec3 scale = mParent->mWorldScale;
        // Scale first, then turn, then shift: under a parent at (100, 0) with scale 2 and rotation
        // 90, a child at (10, 0) becomes (20, 0), then (0, 20), and lands at (100, 20). Depth is
        // scaled but not turned.
        const Vec2 offset =
            Rotate({mAnchoredPosition.x * scale.x, mAnchoredPosition.y * scale.y}, mParent->mWorldRotation);
        mWorldPosition = {origin.x + offset.x, origin.y + offset.y, origin.z + mAnchoredPosition.z * scale.z};
        mWorldScale = {scale.x * mScale.x, scale.y * mScale.y, scale.z * mScale.z};
        mWorldRotation = mParent->mWorldRotation + mRotation;
    }
    mWorldGeneration = ++sNextGeneration;
    mWorldDirty = false;
}

void RectTransform::SetWorldPosition(Vec3 position) {
    if (mParent == nullptr) {
        SetAnchoredPosition(position);
        return;
    }
    mParent->Refresh(); // once for the three values
    const Vec3 origin = mParent->mWorldPosition;
    const Vec3 scale = mParent->mWorldScale;
    const Vec2 local = Rotate({position.x - origin.x, position.y - origin.y}, -mParent->mWorldRotation);
    auto divide = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
    SetAnchoredPosition(
        Vec3{divide(local.x, scale.x), divide(local.y, scale.y), divide(position.z - origin.z, scale.z)});
}

Rect RectTransform::WorldRect(Vec2 size, Vec2 offset) const {
    Refresh();
    const Vec3 scale = mWorldScale;
    const float rotation = mWorldRotation;
    // The turn's cosine and sine, for the offset and the bounding box (what Rotate computes),
    // kept for the next call: a train along a straight keeps its turn for many frames.
    const std::uint32_t bits = FloatBits(rotation);
    if (bits != mTurnBits) {
        const float r = rotation * 3.14159265358979f / 180.0f;
        mTurnBits = bits;
        mTurnCosine = std::cos(r);
        mTurnSine = std::sin(r);
        // A half or full turn covers the same box as no turn, so it keeps the plain extent. At 90
        // degrees a 200 x 100 rectangle is boxed to about 100 x 200.
        mTurnBoxed = rotation != 0.0f && FloatMod(std::fabs(rotation), 180.0f) > 0.01f;
    }
    const float cosine = mTurnCosine;
    const float sine = mTurnSine;
    const Vec2 turned{offset.x * scale.x, offset.y * scale.y};
    const Vec2 center =
        mWorldPosition.xy() + Vec2{turned.x * cosine - turned.y * sine, turned.x * sine + turned.y * cosine};
    // Absolute values keep the size positive when a negative scale mirrors the object.
    const Vec2 extent{std::fabs(size.x * scale.x), std::fabs(size.y * scale.y)};
    // The bounding box of the rotated rectangle, worked out always and chosen by the turn
    // without a branch: trains on the track turn in and out of bends all the time.
    const float c = std::fabs(cosine);
    const float s = std::fabs(sine);
    const Vec2 boxed{extent.x * c + extent.y * s, extent.x * s + extent.y * c};
    return {center, {Choose(mTurnBoxed, boxed.x, extent.x), Choose(mTurnBoxed, boxed.y, extent.y)}};
}

// Only unlinks and invalidates; telling the engine and refreshing the active state is left to the
// caller. The order of the remaining siblings is kept.
void RectTransform::DetachFromParent() {
    if (mParent != nullptr) {
        auto& siblings = mParent->mChildren;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        mParent = nullptr;
        Invalidate();
    }
}

void RectTransform::SetParent(RectTransform* parent, bool keepWorldPosition) {
    // Refuse cycles: a transform cannot move under itself or its own descendants.
    for (RectTransform* p = parent; p != nullptr; p = p->mParent) {
        if (p == this) {
            return;
        }
    }
    if (parent != nullptr && parent->Object().IsDestroyed()) {
        return;
    }
    // Taken before the links change, as afterwards it would be computed under the new parent.
    const Vec3 world = WorldPosition();
    Engine& engine = mObject->GetEngine();
    engine.OnReparent(*mObject, parent != nullptr ? &parent->Object() : nullptr);
    DetachFromParent();
    mParent = parent;
    if (parent != nullptr) {
        parent->mChildren.push_back(this);
    }
    // A transform that was at top level has not been invalidated by DetachFromParent, so this call
    // is needed; for others it returns at once.
    Invalidate();
    mObject->RefreshActive();
    if (keepWorldPosition) {
        // Restores the position only; the local rotation and scale now apply under the new parent.
        SetWorldPosition(world);
    }
    engine.OnActiveChanged(*mObject);
}

RectTransform* RectTransform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) {
        return nullptr;
    }
    return mChildren[static_cast<std::size_t>(index)];
}

// Names may repeat among siblings: for "a/b", when the first child named a holds no b, the search
// goes on to the next child named a.
RectTransform* RectTransform::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (RectTransform* child : mChildren) {
        if (child->mObject->Name() == head) {
            if (slash == std::string_view::npos) {
                return child;
            }
            if (RectTransform* found = child->Find(path.substr(slash + 1))) {
                return found;
            }
        }
    }
    return nullptr;
}

int RectTransform::SiblingIndex() const {
    if (mParent == nullptr) {
        return 0;
    }
    const auto& siblings = mParent->mChildren;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void RectTransform::SetAsLastSibling() {
    if (mParent != nullptr) {
        // Saved because DetachFromParent clears mParent.
        RectTransform* parent = mParent;
        DetachFromParent();
        mParent = parent;
        parent->mChildren.push_back(this);
    } else {
        // A top-level object is in no mChildren list, so its move goes through the engine, with
        // the same call SetParent makes for a null parent.
        mObject->GetEngine().OnReparent(*mObject, nullptr);
    }
}

} // namespace engine
