#pragma once

#include "ArtWriter.h"

#include <string>

namespace artgen {

/// Particles and bursts. White ones are tinted by the game, so they are drawn white with soft alpha.
class EffectArtist {
public:
    static void WriteAll(ArtWriter& writer);

    static std::string Star();
    static std::string Spark();
    static std::string Glow();
    static std::string Puff();
    static std::string Dust();
    static std::string Confetti();
    static std::string Coin();
    static std::string Ring();
};

} // namespace artgen
