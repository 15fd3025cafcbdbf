#pragma once

#include <string>

namespace artgen {

/// The program's icon for desktops' menus: a red-and-cream train running over a gold-rimmed
/// round badge of sky, drawn on a square canvas with bold shapes that still read at 16 pixels.
/// The build rasterises it at the usual icon sizes (artpreview --icon).
class IconArtist {
public:
    static constexpr int cSize = 512; ///< canvas side, pixels

    /// The icon as an SVG document.
    static std::string Icon();
};

} // namespace artgen
