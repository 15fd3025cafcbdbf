#pragma once

namespace engine {
class Engine;
}

/// The boosts' part of the game, registered with the engine once: the drone and double speed's
/// templates and windows, their save sections, the drone's answer to the pause of the game and
/// the prize count the lucky merges read, and the developer tools' drone and speed-up buttons.
class BoostsModule {
public:
    static void Register(engine::Engine& engine);
};
