#pragma once

#include <string>

class ScriptRegistry;

/// The shop's sections of the state line: "homeBuy" (the main screen's buy button) and "shop"
/// (the open shop window's page and rows).
class ShopScript {
public:
    static void Register(ScriptRegistry& registry, const std::string& scene);
};
