/*
 * Stores routines and the pause flag, and tells the engine when either changes what it must visit.
 */
#include "engine/Component.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"

namespace engine {

void Component::StartRoutine(Routine routine) {
    mRoutines.push_back(std::move(routine));
    // A component not yet attached has no engine to reach, so the routine is only stored.
    if (mObject != nullptr) {
        mObject->GetEngine().Enrol(*this);
    }
}

void Component::PauseFrames() {
    if (!mFramesPaused) {
        mFramesPaused = true;
        if (mObject != nullptr) {
            mObject->GetEngine().NoteFramesPaused();
        }
    }
}

void Component::ResumeFrames() {
    if (mFramesPaused) {
        mFramesPaused = false;
        if (mObject != nullptr) {
            mObject->GetEngine().Enrol(*this);
        }
    }
}

} // namespace engine
