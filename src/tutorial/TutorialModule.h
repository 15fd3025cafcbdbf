#pragma once

namespace engine {
class Engine;
}

/// The tutorial's part of the game, registered with the engine once: the navigator's window
/// (her greeting and her rare-train lesson) and the cut-ins' templates, with the stage cut-in the
/// scene manager plays for a reserved stage announcement.
class TutorialModule {
public:
    static void Register(engine::Engine& engine);
};
