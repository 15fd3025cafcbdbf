/*
 * Looks a debug action up by name and runs it, treating an empty function like a missing one.
 */
#include "windows/DebugActions.h"

#include "engine/Log.h"

bool DebugActions::Run(const std::string& name) const {
    const auto found = mActions.find(name);
    if (found == mActions.end() || !found->second) {
        engine::Log::Error("debug action " + name + ": nothing to do in this game");
        return false;
    }
    found->second();
    return true;
}
