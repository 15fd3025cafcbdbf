#pragma once

#include "engine/Math.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;
class TriggerArea;

/// Placement of a scene object: a rectangle centred on its anchored position inside its parent.
/// Every scene object has exactly one. Positions are in the parent's units; the parent's scale
/// and rotation apply to everything below it. Children are drawn in index order, later children
/// above earlier ones.
class RectTransform {
public:
    explicit RectTransform(SceneObject& owner) : mObject(&owner) {}
    RectTransform(const RectTransform&) = delete;
    RectTransform& operator=(const RectTransform&) = delete;

    SceneObject& Object() const { return *mObject; }

    /// Position of the rectangle's centre relative to the parent's centre.
    Vec3 AnchoredPosition() const { return mAnchoredPosition; }
    void SetAnchoredPosition(Vec3 position);
    void SetAnchoredPosition(Vec2 position) { SetAnchoredPosition(Vec3{position.x, position.y, mAnchoredPosition.z}); }

    /// Width and height before scaling.
    Vec2 Size() const { return mSize; }
    void SetSize(Vec2 size);

    Vec3 LocalScale() const { return mScale; }
    void SetLocalScale(Vec3 scale);
    void SetLocalScale(float uniform) { SetLocalScale(Vec3{uniform, uniform, uniform}); }

    /// Rotation about the screen axis in degrees, counter-clockwise.
    float LocalRotation() const { return mRotation; }
    void SetLocalRotation(float degrees);
    /// Position, rotation and scale at once (what an animation sets every frame): the world
    /// values go out of date once, and not at all when nothing changed.
    void SetLocal(const Vec3& position, float degrees, const Vec3& scale);

    /// Changes whenever the anchored position, rotation or scale changes: equal numbers mean
    /// the local placement is what it was.
    std::uint64_t LocalRevision() const { return mLocalRevision; }

    /// Position in screen (reference) units, after every parent's placement. The world values
    /// are cached and recomputed only after this transform or a parent changed.
    Vec3 WorldPosition() const {
        Refresh();
        return mWorldPosition;
    }
    void SetWorldPosition(Vec3 position);
    Vec3 WorldScale() const {
        Refresh();
        return mWorldScale;
    }
    float WorldRotation() const {
        Refresh();
        return mWorldRotation;
    }
    /// Changes whenever the world values are recomputed: equal numbers mean an unchanged place.
    std::uint64_t WorldGeneration() const {
        Refresh();
        return mWorldGeneration;
    }
    /// The axis-aligned screen rectangle covered by `size` centred at `offset` in local units.
    Rect WorldRect(Vec2 size, Vec2 offset = {}) const;
    /// The rectangle of this transform on screen.
    Rect WorldRect() const { return WorldRect(mSize); }

    RectTransform* Parent() const { return mParent; }
    /// Moves under a new parent (null: top level) as its last child. With keepWorldPosition the
    /// object stays where it is on screen; otherwise its local values are kept as they are.
    void SetParent(RectTransform* parent, bool keepWorldPosition = true);
    int ChildCount() const { return static_cast<int>(mChildren.size()); }
    RectTransform* GetChild(int index) const;
    /// Finds a descendant by name; "a/b" walks down through a child named a. Null when absent.
    RectTransform* Find(std::string_view path) const;
    int SiblingIndex() const;
    void SetAsLastSibling();
    const std::vector<RectTransform*>& Children() const { return mChildren; }

private:
    friend class Engine;
    friend class SceneObject;
    friend class TriggerContacts;
    void DetachFromParent();
    /// Marks the world values of this transform and everything below it as out of date. A
    /// transform out of date has all its descendants out of date too, so the walk stops there.
    void Invalidate();
    void Refresh() const {
        if (mWorldDirty) {
            Recompute();
        }
    }
    void Recompute() const;
    /// Tells the trigger areas of this object that it moved or changed.
    void NoteTriggers() const {
        if (mTriggers != nullptr) {
            TellTriggers();
        }
    }
    void TellTriggers() const;

    SceneObject* mObject;
    Vec3 mAnchoredPosition;
    Vec2 mSize{100.0f, 100.0f};
    Vec3 mScale{1.0f, 1.0f, 1.0f};
    float mRotation = 0.0f;
    std::uint64_t mLocalRevision = 0;
    RectTransform* mParent = nullptr;
    std::vector<RectTransform*> mChildren;
    TriggerArea* mTriggers = nullptr; ///< the object's trigger areas, linked through each other

    mutable Vec3 mWorldPosition;
    mutable Vec3 mWorldScale{1.0f, 1.0f, 1.0f};
    mutable float mWorldRotation = 0.0f;
    mutable std::uint64_t mWorldGeneration = 0;
    mutable bool mWorldDirty = true;
    /// The cosine and sine of the world rotation whose bits are mTurnBits (none at first: +0),
    /// and whether its bounding box is wider than the unturned rectangle.
    mutable std::uint32_t mTurnBits = 0;
    mutable float mTurnCosine = 1.0f;
    mutable float mTurnSine = 0.0f;
    mutable bool mTurnBoxed = false;
};

} // namespace engine
