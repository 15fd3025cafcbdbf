#pragma once

#include "ArtWriter.h"

#include <string>

namespace artgen {

/// Interface pieces and the title screen art. None carries words: the engine writes all text on top.
class UiArtist {
public:
    static void WriteAll(ArtWriter& writer);

    static std::string LabelPlate();
    static std::string ButtonStart();
    static std::string WindowPanel();
    enum class eButtonTint { BLUE, RED, GREEN };
    /// A glossy 360 x 120 button.
    static std::string Button(eButtonTint tint);
    static std::string ButtonClose();
    /// A round blue button with the share sign: three dots joined by two lines.
    static std::string ButtonShare();
    /// A plain black square the engine tints and stretches over the screen behind windows.
    static std::string Veil();
    static std::string TitleBackground();
    static std::string LogoBase();
};

} // namespace artgen
