#pragma once

#include "TrainLook.h"

namespace artgen {
class Svg;
}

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
    /// Pose 1 drawn into another document, in the pose's own 200 x 140 frame: the caller places
    /// and scales it with a group transform (the tutorial's panels show the game's own trains).
    static void DrawSide(Svg& svg, const TrainLook& look, Variant variant);
    /// Pose 2 drawn into another document, in its own 200 x 140 frame, as DrawSide.
    static void DrawTop(Svg& svg, const TrainLook& look, Variant variant);
    /// Pose 2 as an SVG document (silhouettes are only made of pose 1).
    static std::string Top(const TrainLook& look, Variant variant);
    /// The look re-coloured into the premium palette: pale colours become pearl, the rest gold.
    static TrainLook RareLook(const TrainLook& look);
};

} // namespace artgen
