#pragma once

namespace engine {
class Engine;
}

/// The shop's part of the game, registered with the engine once: its templates, its windows
/// (the shop, the item-received window, the medal exchange), the item catalogue the wallet and
/// the profile read, and the book's "new" marks of a revealed train.
class ShopModule {
public:
    static void Register(engine::Engine& engine);
};
