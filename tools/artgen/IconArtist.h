#pragma once

#include <string>

namespace artgen {

/// The program's icon for desktops' menus: a red-and-cream train running over a gold-rimmed
/// round badge of sky, drawn on a square canvas with bold shapes that still read at 16 pixels.
/// The build rasterises it at the usual icon sizes (artpreview --icon).
class IconArtist {
public:
    static constexpr int cSize = 512; ///< canvas side, pixels

    /// Radius, as a share of the side, of the circle a launcher's mask always keeps whatever its
    /// shape (a circle, a rounded square, a squircle).
    static constexpr double cSafeRadius = 0.4;

    /// The icon as an SVG document, transparent around the badge.
    static std::string Icon();
    /// The same badge on a square painted to every edge, shrunk to lie inside the safe circle: for
    /// launchers that cut the icon to their own shape (a web app's maskable icon, a phone's home
    /// screen, which fills transparency with black).
    static std::string FullBleedIcon();
};

} // namespace artgen
