#include "engine/RectTransform.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

Vec3 RectTransform::WorldPosition() const {
    if (mParent == nullptr) {
        return mAnchoredPosition;
    }
    const Vec3 origin = mParent->WorldPosition();
    const Vec3 scale = mParent->WorldScale();
    const Vec2 offset =
        Rotate({mAnchoredPosition.x * scale.x, mAnchoredPosition.y * scale.y}, mParent->WorldRotation());
    return {origin.x + offset.x, origin.y + offset.y, origin.z + mAnchoredPosition.z * scale.z};
}

void RectTransform::SetWorldPosition(Vec3 position) {
    if (mParent == nullptr) {
        mAnchoredPosition = position;
        return;
    }
    const Vec3 origin = mParent->WorldPosition();
    const Vec3 scale = mParent->WorldScale();
    const Vec2 local = Rotate({position.x - origin.x, position.y - origin.y}, -mParent->WorldRotation());
    auto divide = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
    mAnchoredPosition = {divide(local.x, scale.x), divide(local.y, scale.y), divide(position.z - origin.z, scale.z)};
}

Vec3 RectTransform::WorldScale() const {
    if (mParent == nullptr) {
        return mScale;
    }
    const Vec3 p = mParent->WorldScale();
    return {p.x * mScale.x, p.y * mScale.y, p.z * mScale.z};
}

float RectTransform::WorldRotation() const {
    return mParent == nullptr ? mRotation : mParent->WorldRotation() + mRotation;
}

Rect RectTransform::WorldRect(Vec2 size, Vec2 offset) const {
    const Vec3 scale = WorldScale();
    const float rotation = WorldRotation();
    const Vec2 center = WorldPosition().xy() + Rotate({offset.x * scale.x, offset.y * scale.y}, rotation);
    Vec2 extent{std::fabs(size.x * scale.x), std::fabs(size.y * scale.y)};
    if (std::fmod(std::fabs(rotation), 180.0f) > 0.01f) {
        // The bounding box of the rotated rectangle.
        const float r = rotation * 3.14159265358979f / 180.0f;
        const float c = std::fabs(std::cos(r));
        const float s = std::fabs(std::sin(r));
        extent = {extent.x * c + extent.y * s, extent.x * s + extent.y * c};
    }
    return {center, extent};
}

void RectTransform::DetachFromParent() {
    if (mParent != nullptr) {
        auto& siblings = mParent->mChildren;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        mParent = nullptr;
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
    const Vec3 world = WorldPosition();
    Engine& engine = mObject->GetEngine();
    engine.OnReparent(*mObject, parent != nullptr ? &parent->Object() : nullptr);
    DetachFromParent();
    mParent = parent;
    if (parent != nullptr) {
        parent->mChildren.push_back(this);
    }
    if (keepWorldPosition) {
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
        RectTransform* parent = mParent;
        DetachFromParent();
        mParent = parent;
        parent->mChildren.push_back(this);
    } else {
        mObject->GetEngine().OnReparent(*mObject, nullptr);
    }
}

} // namespace engine
