#pragma once

namespace engine {
class Engine;
}

/// The train book's part of the game, registered with the engine once: its templates, its
/// windows (the book and its detail card), and the book button's "new" badge for a new level.
class BookModule {
public:
    static void Register(engine::Engine& engine);
};
