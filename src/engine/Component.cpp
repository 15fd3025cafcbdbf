#include "engine/Component.h"

#include "engine/SceneObject.h"

namespace engine {

RectTransform& Component::Transform() const { return mObject->Transform(); }

Engine& Component::GetEngine() const { return mObject->GetEngine(); }

void Component::StartRoutine(Routine routine) { mRoutines.push_back(std::move(routine)); }

} // namespace engine
