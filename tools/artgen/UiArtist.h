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
    /// The rewarded-video button, 360 x 120: glossy orange with a play sign in a white disc on the left
    /// and a gold "x2" token on the right edge; its words are written on top by the engine. The English
    /// face leaves a wider text area (its words run longer), so the sign is smaller.
    static std::string ButtonVideo(bool japanese);
    /// A round blue button with the share sign: three dots joined by two lines.
    static std::string ButtonShare();
    /// The plate of the note that a share was saved: a navy band with a green tick on the left.
    static std::string ShareNotice();
    /// The same plate with a red exclamation mark, for a share that failed.
    static std::string ShareFailedNotice();
    /// The plate of a short notice line, 720 x 100.
    static std::string Toast();
    /// A plain black square the engine tints and stretches over the screen behind windows.
    static std::string Veil();
    static std::string TitleBackground();
    static std::string LogoBase();
};

} // namespace artgen
