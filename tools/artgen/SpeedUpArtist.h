#pragma once

#include "ArtWriter.h"

#include <string>

namespace artgen {

/// The double-speed boost: the main screen's round button (idle and running, in both languages),
/// the window's panel, countdown plate and two-picture flip-book, the speed x2 cut-in's band and
/// picture, and the Japanese video button. The few words that belong to a picture (the button's
/// "SPEED" or "スピード", the cut-in's "SPEED x2" or "スピード×2") are drawn as thick strokes, since
/// the game's SVG renderer draws no text; every other text is written on top by the engine.
class SpeedUpArtist {
public:
    static void WriteAll(ArtWriter& writer);

    /// The double-speed button, 150 x 150: a disc with a speedometer, the word under it and a gold
    /// "x2" token; running, the disc glows orange and the needle stands in the red.
    static std::string Button(bool running, bool japanese);
    static std::string Panel();
    static std::string Timer();
    /// The flip-book's pictures, 520 x 260: a bullet train racing through speed lines.
    static std::string Effect(int frame);
    static std::string CutinBand();
    /// The cut-in's picture, 1000 x 440: a slanted orange ribbon with the train and the words.
    static std::string CutinPicture(bool japanese);
};

} // namespace artgen
