#pragma once

#include "ArtWriter.h"

#include <string>

namespace artgen {

/// The play field: the railway loop, slot markers, start area, scrapyard bin, run-slot arrows and the
/// present boxes trains arrive in.
class YardArtist {
public:
    static void WriteAll(ArtWriter& writer);

    static std::string Track();
    /// The rail heads of the track alone, white, for the game to tint.
    static std::string Rail();
    static std::string Zabuton();
    static std::string StartArea();
    static std::string Trash();
    static std::string Arrow(bool lit);
    /// The soft shadow under a train the player has lifted.
    static std::string TrainShadow();
    /// What a slot shows while its train is out on the track: the train's place outlined, with a
    /// small track sign in it.
    static std::string TrainOut();
    /// style: 0 kraft box with a red ribbon, 1 blue shop box with gold ribbon, 2 golden bonus box.
    static std::string Box(int style);
};

} // namespace artgen
