#pragma once

#include "ArtWriter.h"

#include <string>

namespace artgen {

/// The stage cut-in's banner: a 1080 x 620 strip across the screen that shows the stage the yard
/// has just entered (a crop of that stage's background, its sky and skyline), framed in gold, with
/// a white tag for the short first line, a dark ribbon for the large second line and stage pips.
/// The texts are the game's, drawn over it in the player's language.
class CutinArtist {
public:
    static void WriteAll(ArtWriter& writer);

    /// stage 2..4 (bg02..bg04).
    static std::string Stage(int stage);
};

} // namespace artgen
