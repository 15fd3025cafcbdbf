#pragma once

#include "ArtWriter.h"

#include <string>

namespace artgen {

/// The train book: the book button of the main screen and its "new" badge, the book window with its
/// header (a sun and a little train, drawn in frames), the pages with their arrows, the entry underlays,
/// the rare badge, the detail card with its picture frame, the rare switch and the hint note. Words are
/// written on top by the engine; sprites named for a language differ in their make, not in words.
class BookArtist {
public:
    static void WriteAll(ArtWriter& writer);

    /// The book button, 150 x 150: a closed book with a wheel emblem; green in Japanese, blue in English.
    static std::string BookButton(bool japanese);
    /// A red pill, 96 x 54, under the engine's "NEW".
    static std::string NewBadge();
    static std::string BookPanel();
    static std::string Header();
    /// The header's sun, 150 x 150; frames 1 to 3 turn its rays.
    static std::string Sun(int frame);
    /// The header's little engine, 200 x 130; frames 1 to 4 turn its wheels and move its smoke.
    static std::string HeaderTrain(int frame);
    static std::string Page();
    static std::string PagePlate();
    static std::string PageRail();
    /// The page arrow, 150 x 100, pointing right (next) or left (back).
    static std::string Arrow(bool next);
    /// The entry underlay, 380 x 240: light blue for a regular level, gold for a special train.
    static std::string EntryUnderlay(bool special);
    /// The rare-owned badge, 160 x 160: a gold rosette; red ribbons in Japanese, blue in English.
    static std::string RareBadge(bool japanese);
    /// The detail card's picture frame, 780 x 500: blue, or gold for the rare picture.
    static std::string PictureFrame(bool rare);
    /// The hint note of an unknown special train, 820 x 380: a taped pink note (Japanese) or a pinned
    /// yellow one (English).
    static std::string HintNote(bool japanese);
    static std::string DetailPanel();
    /// The rare switch while the rare picture shows, 470 x 124: glossy gold.
    static std::string RareButton();
    /// The rare switch's icon, 90 x 90: a cut gem.
    static std::string RareIcon();
};

} // namespace artgen
