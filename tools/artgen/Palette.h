#pragma once

#include "Colour.h"

namespace artgen {

/// The colours every part of the art shares, so that windows, buttons and trims of every
/// subsystem match: white, the gold of frames and stars, and the cream of panels.
inline constexpr double cPi = 3.14159265358979323846;
inline const Colour cWhite = Colour::Hex(0xffffff);
inline const Colour cGold = Colour::Hex(0xf2c23e);
inline const Colour cGoldDeep = Colour::Hex(0xc98a1e);
inline const Colour cGoldLine = Colour::Hex(0x9a6414);
inline const Colour cCream = Colour::Hex(0xfff6e4);
inline const Colour cCreamDeep = Colour::Hex(0xf8ead0);
inline const Colour cCreamRim = Colour::Hex(0xc9ad82);
inline const Colour cSparkle = Colour::Hex(0xfff2b0);

} // namespace artgen
