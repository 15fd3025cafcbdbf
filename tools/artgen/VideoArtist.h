#pragma once

#include "ArtWriter.h"

#include <string>

namespace artgen {

/// The rewarded video's promotion: a full-screen backdrop the engine rolls the game's trains across,
/// with the logo and the texts written on top. The rail the trains roll on has its top at y = 1306.
class VideoArtist {
public:
    static constexpr double cRailTop = 1306; ///< where the trains' wheels rest, in canvas pixels

    static void WriteAll(ArtWriter& writer);

    /// 1080 x 1920: a sunset sky with rays behind the logo, hills, and a long viaduct track across the
    /// screen, with a dark band at the top for the countdown and one at the bottom for the progress.
    static std::string PromoBackground();
};

} // namespace artgen
