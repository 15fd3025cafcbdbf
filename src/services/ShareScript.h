#pragma once

#include <string>

class ScriptRegistry;

/// The share controller's section of the state line, "share": the shares made and the files the
/// share sheet wrote, and the confirmation on the screen.
class ShareScript {
public:
    static void Register(ScriptRegistry& registry, const std::string& scene);
};
