#pragma once

#include "ArtWriter.h"

#include <string>

namespace artgen {

/// Pop-up windows drawn over the dark veil: the rank-up panel and its reward icons, the new-train reveal
/// (card, rays, flash and its two gauges), the caution dialog and the congratulation card. Titles and
/// texts are all written on top by the engine, so every text area is left plain.
class WindowArtist {
public:
    static void WriteAll(ArtWriter& writer);

    static std::string RankUpPanel();
    /// More running slots: a train on a track under an upward chevron.
    static std::string IconRun();
    /// More parking slots: a slot pad under a plus sign.
    static std::string IconHave();
    /// A pile of coins.
    static std::string IconCoins();
    static std::string NewTrainRays();
    static std::string NewTrainBolt();
    static std::string NewTrainPanel();
    static std::string CautionPanel();
    static std::string CardPanel();
    /// The offline income window, 880 x 900: a night-blue band (the game was away) with a crescent moon
    /// and stars, over the cream content area.
    static std::string OfflinePanel();
};

} // namespace artgen
