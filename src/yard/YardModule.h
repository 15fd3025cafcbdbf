#pragma once

namespace engine {
class Engine;
}

/// The game's core (the yard and the economy), registered with the engine once: the yard's
/// templates and the player record's and the yard's sections of the save.
class YardModule {
public:
    static void Register(engine::Engine& engine);
};
