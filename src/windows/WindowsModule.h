#pragma once

namespace engine {
class Engine;
}

/// The windows' part of the game, registered with the engine once: their templates, the scene
/// manager's answers to what the economy and the yard tell (a new player, a rank, a new train, a
/// special merge, offline income, the rare box), the tutorial flag, and the offline income
/// window's section of the save.
class WindowsModule {
public:
    static void Register(engine::Engine& engine);
};
