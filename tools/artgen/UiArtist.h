#pragma once

#include "ArtWriter.h"

#include <string>

namespace artgen {

/// Interface pieces and the title screen art. None carries words: the engine writes all text on top.
class UiArtist {
public:
    static void WriteAll(ArtWriter &writer);

    static std::string LabelPlate();
    static std::string ButtonStart();
    static std::string WindowPanel();
    /// A glossy 360 x 120 button; red when red is true, blue otherwise.
    static std::string Button(bool red);
    static std::string ButtonClose();
    static std::string TitleBackground();
    static std::string LogoBase();
};

} // namespace artgen
