#pragma once

#include <string>

class ScriptRegistry;

/// The platform services' script commands (`ads ready|none|offline|watch|close`) and their
/// section of the state line ("ads": loaded, showing, requests).
class ServicesScript {
public:
    static void Register(ScriptRegistry& registry, const std::string& scene);
};
