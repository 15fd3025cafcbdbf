#pragma once

#include <string>

class ScriptRegistry;

/// The title screen's section of the state line, "title": the phase of the title, the fade's
/// alpha and whether the navigator's eyes are open.
class TitleScript {
public:
    static void Register(ScriptRegistry& registry, const std::string& scene);
};
