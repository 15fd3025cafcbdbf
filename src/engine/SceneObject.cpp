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
    mEngine->OnActiveChanged(*this);
}

bool SceneObject::IsActiveInHierarchy() const {
    for (const RectTransform* t = &mTransform; t != nullptr; t = t->Parent()) {
        if (!t->Object().mActiveSelf) {
            return false;
        }
    }
    return true;
}

std::vector<Component*> SceneObject::Components() const {
    std::vector<Component*> live;
    for (const auto& c : mComponents) {
        if (!c->mDestroyed) {
            live.push_back(c.get());
        }
    }
    return live;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    component->mObject = this;
    Component& added = *component;
    mComponents.push_back(std::move(component));
    mEngine->OnComponentAttached(*this, added);
}

} // namespace engine
