/*
 * Looks the level label up afresh on every call, caching nothing.
 */
#include "yard/Zabuton.h"

#include "engine/Label.h"
#include "engine/SceneObject.h"

engine::Label* Zabuton::LevelLabel() const { return Object().GetComponentInChildren<engine::Label>(); }
