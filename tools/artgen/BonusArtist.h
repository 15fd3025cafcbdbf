#pragma once

#include "ArtWriter.h"

#include <string>

namespace artgen {

/// The drone bonus: the drone's two flip-book pictures, the window's panel, the pulsing light behind
/// the prize, the coin pile of the income prize and the gold glow that follows a bonus box.
class BonusArtist {
public:
    static void WriteAll(ArtWriter& writer);

    /// The drone, 240 x 170, seen from the front (symmetric): a round-bodied carrier with two rotors and a gold bonus
    /// box hanging under it. `frame` 0 or 1: the rotor blades' two positions.
    static std::string Drone(int frame);
    /// The window, 880 x 1040: a sky-blue band over the cream content area, with clouds and a small
    /// drone at the band's left end.
    static std::string Panel();
    /// Rays of light from the centre, 600 x 600, white so the window can tint and fade them.
    static std::string Light();
    /// A pile of coins, 220 x 220, drawn narrowed: the window widens the income prize's picture by 1.4.
    static std::string CoinPile();
    /// A soft gold glow with short rays, 200 x 200.
    static std::string GoldGlow();
};

} // namespace artgen
