#pragma once

#include <string>

class ScriptRegistry;

/// The tutorial's part of scripted play: the `tutorial` section of the state line, the step of
/// the open tutorial window (1 to 15) or null while none is open.
namespace TutorialScript {
void Register(ScriptRegistry& registry, const std::string& scene);
}
