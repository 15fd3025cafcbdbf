#include "IconArtist.h"

#include "Palette.h"
#include "Shapes.h"
#include "Svg.h"
#include "Text.h"

namespace artgen {

namespace {

constexpr double cCentre = IconArtist::cSize / 2.0;
constexpr double cBadge = 236.0; ///< outer radius of the gold rim
constexpr double cSky = 208.0;   ///< radius of the sky inside the rim
constexpr double cRailY = 338.0; ///< top of the rail the train stands on

const Colour cSkyTop = Colour::Hex(0x7cc8f4);
const Colour cSkyLow = Colour::Hex(0xd8f1ff);
const Colour cHill = Colour::Hex(0x6cc36a);
const Colour cBody = Colour::Hex(0xe2443a);
const Colour cBodyLow = Colour::Hex(0xfff6e4);
const Colour cGlass = Colour::Hex(0x34568f);
const Colour cSlate = Colour::Hex(0x3b4252);
const Colour cRail = Colour::Hex(0x8a8f9c);
const Colour cBleedTop = Colour::Hex(0x1f3f73);
const Colour cBleedLow = Colour::Hex(0x3f77b8);

/// The badge with its train, filling the canvas's circle but for a thin margin.
void DrawBadge(Svg& svg) {
    // The badge: a gold rim with a darker edge, the sky inside.
    svg.Circle(cCentre, cCentre + 8, cBadge, Paint::Fill(cGoldLine, 0.55));
    svg.Circle(cCentre, cCentre, cBadge, svg.Shaded(cGold, cCentre - cBadge, cCentre + cBadge, 6, 1.2));
    svg.Circle(cCentre, cCentre, cSky,
               Paint::Fill(svg.Linear(0, cCentre - cSky, 0, cCentre + cSky, {{0.0, cSkyTop}, {1.0, cSkyLow}}))
                   .Stroked(cGoldDeep, 6));
    // Green hills behind the line, cut by the sky's circle: a chord of the circle below the rail.
    svg.Path("M 62 300 Q 150 236 250 286 Q 350 226 450 300 A 208 208 0 0 1 62 300 Z", Paint::Fill(cHill));
    // The rail across the badge and its sleepers.
    // (At the rail, the sky's circle spans x = 70 to 442.)
    svg.Rect(80, cRailY + 18, 352, 14, Paint::Fill(cSlate, 0.85));
    for (double x = 92; x < 420; x += 44) {
        svg.Rect(x, cRailY + 30, 22, 10, Paint::Fill(cSlate, 0.6));
    }
    svg.Rect(72, cRailY + 10, 368, 10, Paint::Fill(cRail).Stroked(cSlate, 3));

    // The train: a rounded car facing right, red above the belt and cream below.
    const std::string body = "M 96 206 Q 96 176 126 176 L 330 176 Q 404 176 424 262 Q 430 290 404 296 L 96 296 Z";
    svg.Path(body, svg.Shaded(cBody, 176, 296, 7, 1.3));
    svg.Path("M 96 262 L 426 262 Q 430 290 404 296 L 96 296 Z", svg.Shaded(cBodyLow, 262, 296, 5));
    svg.Rect(96, 252, 330, 10, Paint::Fill(cGold));
    // Two big side windows and the driver's window at the slanted front.
    for (double x : {120.0, 206.0}) {
        svg.RoundRect(x, 196, 68, 44, 10, Paint::Fill(cGlass).Stroked(cWhite, 5));
        svg.RoundRect(x + 8, 202, 24, 12, 6, Paint::Fill(cWhite, 0.45));
    }
    svg.Path("M 300 196 L 344 196 Q 380 200 394 240 L 300 240 Z", Paint::Fill(cGlass).Stroked(cWhite, 5));
    svg.Circle(408, 278, 9, Paint::Fill(Colour::Hex(0xfff2a8)).Stroked(cSlate, 2));
    // The underframe and the wheels on the rail.
    svg.Rect(110, 294, 300, 16, Paint::Fill(cSlate));
    for (double x : {148.0, 206.0, 320.0, 378.0}) {
        svg.Circle(x, cRailY - 14, 24, svg.Shaded(cSlate, cRailY - 38, cRailY + 10, 4));
        svg.Circle(x, cRailY - 14, 9, Paint::Fill(cRail));
    }
    shapes::Sparkle(svg, 392, 120, 26, cSparkle);
}

} // namespace

std::string IconArtist::Icon() {
    Svg svg(cSize, cSize);
    DrawBadge(svg);
    return svg.Text();
}

std::string IconArtist::FullBleedIcon() {
    Svg svg(cSize, cSize);
    // Every pixel painted: a deep evening sky behind the badge, lighter towards the horizon.
    svg.Rect(0, 0, cSize, cSize, Paint::Fill(svg.Linear(0, 0, 0, cSize, {{0.0, cBleedTop}, {1.0, cBleedLow}})));
    // The badge shrunk about the centre until its rim and shadow lie inside the safe circle.
    const double scale = cSafeRadius * cSize / (cBadge + 8);
    svg.BeginGroup(
        Cat("translate(", cCentre, " ", cCentre, ") scale(", scale, ") translate(", -cCentre, " ", -cCentre, ")"));
    DrawBadge(svg);
    svg.EndGroup();
    return svg.Text();
}

} // namespace artgen
