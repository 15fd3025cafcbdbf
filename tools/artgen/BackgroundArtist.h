#pragma once

#include "ArtWriter.h"
#include "Svg.h"

#include <string>

namespace artgen {

/// The four opaque 1080 x 1920 stage backgrounds. Scenery lives at the top (game Y 600..960) and along
/// the bottom edge; the middle where the yard and track sit is kept calm and low in contrast.
class BackgroundArtist {
public:
    static void WriteAll(ArtWriter& writer);

    static std::string Countryside(); ///< bg01: sunny hills and little trees
    static std::string Town();        ///< bg02: small town rooftops
    static std::string City();        ///< bg03: tall buildings in the afternoon
    static std::string Night();       ///< bg04: night city under the stars
    /// Draws stage 1..4 (bg01..bg04) onto a 1080 x 1920 canvas, or a crop of it under a transform.
    static void DrawStage(Svg& svg, int stage);

private:
    static void DrawCountryside(Svg& svg);
    static void DrawTown(Svg& svg);
    static void DrawCity(Svg& svg);
    static void DrawNight(Svg& svg);
};

} // namespace artgen
