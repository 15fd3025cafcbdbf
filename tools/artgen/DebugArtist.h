#pragma once

#include "ArtWriter.h"

#include <string>

namespace artgen {

/// The developer tools: the plain panel of the debug and notices windows, the opener on the main
/// screen (a spanner on a slate disc), the white text field and the drop-down mark. Every word is a
/// label drawn by the engine.
class DebugArtist {
public:
    static void WriteAll(ArtWriter& writer);

    /// 940 x 1360: the cream window with a slate header band, plainer than the player's windows.
    static std::string Panel();
    /// 110 x 110: a slate disc with a spanner.
    static std::string Opener();
    /// 400 x 104: a white field with a thin rim.
    static std::string Field();
    /// 40 x 40: a downward triangle.
    static std::string DropDown();
};

} // namespace artgen
