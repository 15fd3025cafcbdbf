#pragma once

#include <string>

class ScriptRegistry;

/// The yard's script commands (tap-slot, tap-dummy, drag-slot) and its sections of the state
/// line ("yard": slots, trains and run markers; "hint": the idle hint).
class YardScript {
public:
    static void Register(ScriptRegistry& registry, const std::string& scene);
};
