#pragma once

#include <string>

class ScriptRegistry;

/// The train book's part of scripted play: the `book` section of the state line.
namespace BookScript {
void Register(ScriptRegistry& registry, const std::string& scene);
}
