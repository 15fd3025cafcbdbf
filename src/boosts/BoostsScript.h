#pragma once

#include <string>

class ScriptRegistry;

/// The boosts' section of the state line: "speedup" with the double-speed time left in whole
/// seconds as the button shows it ("remainder"), whether the trains run boosted ("boost") and
/// the button's countdown text ("button", empty while hidden).
class BoostsScript {
public:
    static void Register(ScriptRegistry& registry, const std::string& scene);
};
