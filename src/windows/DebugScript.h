#pragma once

#include <string>

class ScriptRegistry;

/// The developer tools' section of the state line: "debug" (the open debug window's controls, or
/// null), "notices" (the headings of the open notices window, or null) and "exchange" (the medal
/// exchange: its coin counter, and whether the panel is up and what it has selected). The keys are
/// there only in developer mode.
class DebugScript {
public:
    static void Register(ScriptRegistry& registry, const std::string& scene);
};
