#pragma once

#include "ArtWriter.h"

namespace artgen {

/// Every sprite of the game: trains (five poses each), yard, backgrounds, effects, interface, title and
/// navigator, written through one writer.
class SpriteSet {
public:
    static void WriteAll(ArtWriter& writer);
};

} // namespace artgen
