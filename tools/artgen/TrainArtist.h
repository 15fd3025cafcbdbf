#pragma once

#include "TrainLook.h"

#include <string>

namespace artgen {

/// Which version of a train sprite to draw.
enum class Variant {
    eNormal,     ///< the catalogue colours
    eRare,       ///< premium gold / pearl re-colour with glow and sparkles
    eSilhouette, ///< flat slate shape for unknown entries of the train book
};

/// Draws the train sprites on a 200 x 140 canvas: pose 1 (standing, side view facing right, wheels
/// resting on y = 128) and pose 2 (running, seen from above, facing +x, rotated by the game).
class TrainArtist {
public:
    static constexpr int cWidth = 200;
    static constexpr int cHeight = 140;

    /// Pose 1 as an SVG document.
    static std::string Side(const TrainLook& look, Variant variant);
    /// Pose 2 as an SVG document (silhouettes are only made of pose 1).
    static std::string Top(const TrainLook& look, Variant variant);
    /// The look re-coloured into the premium palette: pale colours become pearl, the rest gold.
    static TrainLook RareLook(const TrainLook& look);
};

} // namespace artgen
