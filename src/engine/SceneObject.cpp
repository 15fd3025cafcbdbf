/*
 * Keeps a scene object's derived activity flags in step with its own switch and its ancestors, and
 * tells the engine about changes. SetActive starts a walk down the hierarchy through
 * RefreshActive, which stops at any branch whose flag stays the same.
 */
#include "engine/SceneObject.h"

#include "engine/Engine.h"

namespace engine {

SceneObject::SceneObject(Engine& engine, std::string name, std::uint64_t id)
    : mEngine(&engine), mId(id), mName(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetActive(bool active) {
    if (mActiveSelf == active) {
        return;
    }
    mActiveSelf = active;
    RefreshActive();
    // Sent once the subtree is up to date, even if an inactive parent left the hierarchy flag
    // unchanged.
    mEngine->OnActiveChanged(*this);
}

void SceneObject::RefreshTakesPart() {
    const bool takesPart = mActiveInHierarchy && !mConstructing && !mDestroyed;
    if (takesPart != mTakesPart) {
        mTakesPart = takesPart;
        mEngine->OnTakesPartChanged(*this);
    }
}

void SceneObject::RefreshActive() {
    const RectTransform* parent = mTransform.Parent();
    const bool active = mActiveSelf && (parent == nullptr || parent->Object().mActiveInHierarchy);
    if (active == mActiveInHierarchy) {
        return; // what lies below follows from this flag, so it is unchanged too
    }
    // Set before the descent, because each child reads its parent's flag.
    mActiveInHierarchy = active;
    RefreshTakesPart();
    mTransform.NoteTriggers();
    for (RectTransform* child : mTransform.Children()) {
        child->Object().RefreshActive();
    }
}

std::vector<Component*> SceneObject::Components() const {
    std::vector<Component*> live;
    for (const auto& c : mComponents) {
        // Destroyed components stay in the list until they are freed.
        if (!c->mDestroyed) {
            live.push_back(c.get());
        }
    }
    return live;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    component->mObject = this;
    // Taken before the move, which leaves the pointer null.
    Component& added = *component;
    mComponents.push_back(std::move(component));
    mEngine->OnComponentAttached(*this, added);
}

} // namespace engine
