#pragma once

#include <string>

class ScriptRegistry;

/// The stage announcement's section of the state line ("stage": `bgChange`, the announcements
/// made so far, 0 to 3).
class StageScript {
public:
    static void Register(ScriptRegistry& registry, const std::string& scene);
};
