#pragma once

namespace engine {
class Engine;
}

/// The head-up display's part of the game, registered with the engine once: its templates and
/// the sound volumes' section of the save.
class HudModule {
public:
    static void Register(engine::Engine& engine);
};
