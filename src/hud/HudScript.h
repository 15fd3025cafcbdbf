#pragma once

#include <string>

class ScriptRegistry;

/// The HUD's section of the state line: "hud", the texts its displays show.
class HudScript {
public:
    static void Register(ScriptRegistry& registry, const std::string& scene);
};
