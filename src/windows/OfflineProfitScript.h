#pragma once

#include <string>

class ScriptRegistry;

/// The offline income window's section of the state line ("offline": the open window's amount as
/// a decimal string, or null).
class OfflineProfitScript {
public:
    static void Register(ScriptRegistry& registry, const std::string& scene);
};
