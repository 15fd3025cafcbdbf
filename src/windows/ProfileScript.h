#pragma once

#include <string>

class ScriptRegistry;

/// The profile window's section of the state line ("profile": the texts the open window shows,
/// or null while it is closed).
class ProfileScript {
public:
    static void Register(ScriptRegistry& registry, const std::string& scene);
};
