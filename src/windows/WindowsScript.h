#pragma once

#include <string>

class ScriptRegistry;

/// The scene manager's section of the state line, "windows": the scene state, the reserved
/// announcements, the open windows and the buttons a tap would reach.
class WindowsScript {
public:
    static void Register(ScriptRegistry& registry, const std::string& scene);
};
