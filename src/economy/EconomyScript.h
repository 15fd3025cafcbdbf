#pragma once

#include <string>

class ScriptRegistry;

/// The economy's sections of the state line: "wallet" (balances, automatic boxes, offline
/// income, background), "player" (rank, experience, name) and "multipliers" (buffs, badge,
/// upgrades).
class EconomyScript {
public:
    static void Register(ScriptRegistry& registry, const std::string& scene);
};
