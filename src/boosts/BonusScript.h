#pragma once

#include <string>

class ScriptRegistry;

/// The drone bonus's script command (tap-drone) and its section of the state line ("bonus": the
/// drone in the yard and the prizes taken so far).
class BonusScript {
public:
    static void Register(ScriptRegistry& registry, const std::string& scene);
};
