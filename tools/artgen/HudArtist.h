#pragma once

#include "ArtWriter.h"
#include "Colour.h"

#include <string>

namespace artgen {

/// The heads-up band over the sky of the main screen (coin, income and medal plates, rank badge,
/// experience gauge, income boost badge), the small icons used inside window texts and the idle
/// hint hand. Every plate leaves its right part plain for the number the engine writes on it.
class HudArtist {
public:
    static void WriteAll(ArtWriter& writer);

    static std::string CoinPlate();
    static std::string IncomePlate();
    static std::string MedalPlate();
    static std::string RankBadge();
    static std::string BuffBadge();
    static std::string IconMedal();
    static std::string IconCoin();
    static std::string IconHand();

    /// The empty gauge: a dark rounded trough with a pale rim filling the w x h canvas.
    static std::string GaugeFrame(int w, int h);
    /// The full gauge: the same rim as GaugeFrame around a bright bar running from left to right colour.
    /// Plain along its length, so the engine may crop or stretch it horizontally.
    static std::string GaugeFill(int w, int h, Colour left, Colour right);
};

} // namespace artgen
