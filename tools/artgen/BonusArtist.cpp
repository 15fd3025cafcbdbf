#include "BonusArtist.h"

#include "Palette.h"
#include "Shapes.h"
#include "Svg.h"
#include "Text.h"

#include <cmath>

namespace artgen {

namespace {

const Colour cSky = Colour::Hex(0x3a9ef0);
const Colour cBody = Colour::Hex(0xf4f7fb);
const Colour cTrim = Colour::Hex(0xe0443a);
const Colour cMetal = Colour::Hex(0x5a6680);

/// A small gold box with a red ribbon, centred at (cx, cy), s wide.
void GiftBox(Svg& svg, double cx, double cy, double s) {
    const double h = s * 0.78;
    const double x = cx - s / 2;
    const double y = cy - h / 2;
    svg.RoundRect(x, y + h * 0.22, s, h * 0.78, s * 0.07, svg.Shaded(cGold.Darker(0.05), y + h * 0.22, y + h, 2.5));
    svg.RoundRect(x - s * 0.06, y, s * 1.12, h * 0.3, s * 0.06, svg.Shaded(cGold.Lighter(0.08), y, y + h * 0.3, 2.5));
    svg.Rect(cx - s * 0.1, y, s * 0.2, h, svg.Shaded(cTrim, y, y + h, 2));
    svg.RoundRect(x - s * 0.02, y + h * 0.04, s * 1.04, h * 0.08, 2, Paint::Fill(cWhite, 0.35));
}

/// One rotor seen from the side: the hub on its mast and two blades, long when they cross the view
/// (frame 0) and short when they point at the viewer (frame 1), with a faint disc of motion.
void Rotor(Svg& svg, double cx, double cy, int frame) {
    svg.Ellipse(cx, cy, 46, 7, Paint::Fill(cWhite, 0.22));
    const double half = frame == 0 ? 44 : 16;
    svg.RoundRect(cx - half, cy - 3.5, 2 * half, 7, 3.5, Paint::Fill(Colour::Hex(0x39435c)).Stroked(cMetal, 1.5));
    if (frame == 1) {
        svg.Ellipse(cx + 30, cy, 12, 2.5, Paint::Fill(Colour::Hex(0x39435c), 0.35));
        svg.Ellipse(cx - 30, cy, 12, 2.5, Paint::Fill(Colour::Hex(0x39435c), 0.35));
    }
    svg.Circle(cx, cy, 6, svg.Shaded(cTrim, cy - 6, cy + 6, 2));
}

void DroneShape(Svg& svg, int frame) {
    // Shadow under the hanging box, so the drone reads as flying.
    shapes::Glow(svg, 120, 160, 60, 8, Colour::Hex(0x1d2038), 0.25);
    // Arms out to the rotors.
    for (double side : {-1.0, 1.0}) {
        const double ax = 120 + side * 76;
        svg.Path(Cat("M", 120 + side * 30, " 66 L", ax, " 44"), Paint::Line(cMetal.Darker(0.2), 11));
        svg.Path(Cat("M", 120 + side * 30, " 66 L", ax, " 44"), Paint::Line(cMetal.Lighter(0.25), 6));
        svg.RoundRect(ax - 5, 30, 10, 18, 4, svg.Shaded(cMetal, 30, 48, 2));
        Rotor(svg, ax, 28, frame);
    }
    // The cable and the box it carries.
    svg.Line(112, 92, 106, 118, Paint::Line(cMetal, 2.5));
    svg.Line(128, 92, 134, 118, Paint::Line(cMetal, 2.5));
    GiftBox(svg, 120, 134, 46);
    // Body, seen from the front: a rounded shell with a red stripe and a dark visor in the middle.
    // The drone is drawn symmetric, so it looks right whichever way it flies.
    svg.Ellipse(120, 70, 56, 30, svg.Shaded(cBody, 40, 100, 3.5, 1.2));
    svg.Path("M66 74 Q120 92 174 74 L172 82 Q120 102 68 82Z", Paint::Fill(cTrim));
    svg.Path("M92 62 Q92 48 120 48 Q148 48 148 62 Q148 74 120 74 Q92 74 92 62Z",
             Paint::Fill(svg.Linear(0, 48, 0, 74, {{0.0, Colour::Hex(0x6fc8ff)}, {1.0, Colour::Hex(0x1d4f9e)}}))
                 .Stroked(Colour::Hex(0x1d2b53), 2.5));
    svg.Path("M100 58 Q106 51 122 51", Paint::Line(cWhite, 3, 0.7));
    svg.Ellipse(84, 56, 10, 5, Paint::Fill(cWhite, 0.5));
    svg.Ellipse(156, 56, 10, 5, Paint::Fill(cWhite, 0.5));
    // Two little lights under the stripe.
    for (double lx : {92.0, 148.0}) {
        svg.Circle(lx, 90, 4, Paint::Fill(Colour::Hex(0xfff27a)).Stroked(Colour::Hex(0xc98a1e), 1.5));
    }
}

} // namespace

std::string BonusArtist::Drone(int frame) {
    Svg svg(240, 170);
    DroneShape(svg, frame);
    return svg.Text();
}

std::string BonusArtist::Panel() {
    Svg svg(880, 1040);
    // The window panel's make: cream body, coloured band with gold trim, paler content area, tan rim.
    const double x = 4;
    const double y = 4;
    const double w = 872;
    const double h = 1028;
    const double band = 150;
    const double r = 40;
    const auto top = [&](double bx, double by, double bw, double bh, double br) {
        return Cat("M", bx + br, " ", by, " H", bx + bw - br, " A", br, " ", br, " 0 0 1 ", bx + bw, " ", by + br, " V",
                   by + bh, " H", bx, " V", by + br, " A", br, " ", br, " 0 0 1 ", bx + br, " ", by, "Z");
    };
    svg.RoundRect(x, y + 6, w, h, r, Paint::Fill(Colour::Hex(0x1d2038), 0.18));
    svg.RoundRect(x, y, w, h, r, Paint::Fill(svg.Linear(0, y + band, 0, y + h, {{0.0, cCream}, {1.0, cCreamDeep}})));
    svg.Path(top(x, y, w, band, r),
             Paint::Fill(svg.Linear(0, y, 0, y + band, {{0.0, cSky.Lighter(0.25)}, {1.0, cSky.Darker(0.08)}})));
    // Clouds drifting along the band, behind the title.
    const double clouds[][3] = {{150, 110, 26}, {190, 100, 32}, {232, 112, 22}, {640, 60, 20},
                                {672, 52, 26},  {704, 62, 18},  {560, 128, 16}, {588, 122, 20}};
    for (const auto& c : clouds) {
        svg.Circle(c[0], c[1], c[2], Paint::Fill(cWhite, 0.55));
    }
    svg.Path(top(x + 14, y + 10, w - 28, band * 0.34, r - 10), Paint::Fill(cWhite, 0.12));
    svg.Rect(x, y + band - 4, w, 8, Paint::Fill(cGold));
    svg.Rect(x, y + band + 4, w, 3, Paint::Fill(cGoldDeep));
    svg.RoundRect(x + 32, y + band + 36, w - 64, h - band - 68, 26,
                  Paint::Fill(Colour::Hex(0xfffcf5)).Stroked(Colour::Hex(0xeddcbc), 3));
    svg.RoundRect(x, y, w, h, r, Paint::Line(cCreamRim, 6));
    // A small drone at the band's left end.
    svg.BeginGroup("translate(30 22) scale(0.5)");
    DroneShape(svg, 0);
    svg.EndGroup();
    // A soft sky-blue halo in the content area behind the prize.
    shapes::Glow(svg, 440, 370, 330, 260, Colour::Hex(0xbfe4ff), 0.6);
    shapes::Sparkle(svg, 120, 260, 14, cGold);
    shapes::Sparkle(svg, 760, 330, 11, cGold);
    shapes::Sparkle(svg, 700, 200, 8, cGold);
    return svg.Text();
}

std::string BonusArtist::Light() {
    Svg svg(600, 600);
    const double c = 300;
    const std::string fade = svg.Radial(c, c, 300, {{0.0, cWhite, 1.0}, {0.35, cWhite, 0.75}, {1.0, cWhite, 0.0}});
    const int rays = 14;
    for (int i = 0; i < rays; ++i) {
        const double a0 = (i - 0.22) * 2 * cPi / rays;
        const double a1 = (i + 0.22) * 2 * cPi / rays;
        const double len = i % 2 == 0 ? 300 : 230;
        svg.Path(Cat("M", c, " ", c, " L", c + len * std::cos(a0), " ", c + len * std::sin(a0), " L",
                     c + len * std::cos(a1), " ", c + len * std::sin(a1), "Z"),
                 Paint::Fill(fade));
    }
    svg.Circle(c, c, 150, Paint::Fill(svg.Radial(c, c, 150, {{0.0, cWhite, 0.9}, {1.0, cWhite, 0.0}})));
    return svg.Text();
}

std::string BonusArtist::CoinPile() {
    Svg svg(220, 220);
    shapes::Glow(svg, 110, 196, 80, 12, Colour::Hex(0x1d2038), 0.25);
    // Narrowed to 1 / 1.4 about the centre; the window stretches it back.
    svg.BeginGroup(Cat("translate(110 0) scale(", 1.0 / 1.4, " 1) translate(-110 0)"));
    const double coins[][2] = {{40, 176},  {80, 180},  {120, 180}, {160, 180}, {186, 172},
                               {60, 150},  {100, 152}, {140, 152}, {172, 146}, {80, 124},
                               {120, 124}, {152, 120}, {100, 98},  {136, 96},  {118, 72}};
    for (const auto& coin : coins) {
        svg.Ellipse(coin[0], coin[1] + 4, 30, 12, Paint::Fill(cGoldDeep).Stroked(Colour::Hex(0x9a6414), 2));
        svg.Ellipse(coin[0], coin[1], 30, 12, svg.Shaded(cGold, coin[1] - 12, coin[1] + 12, 2, 1.3));
        svg.Ellipse(coin[0], coin[1], 20, 7, Paint::Line(Colour::Hex(0xd19a22), 2));
    }
    shapes::RailCoin(svg, 150, 62, 26);
    svg.EndGroup();
    shapes::Sparkle(svg, 60, 70, 12, cGold);
    shapes::Sparkle(svg, 168, 28, 9, cGold);
    return svg.Text();
}

std::string BonusArtist::GoldGlow() {
    Svg svg(200, 200);
    const double c = 100;
    const std::string fade =
        svg.Radial(c, c, 100, {{0.0, Colour::Hex(0xfff2b0), 0.9}, {0.5, cGold, 0.45}, {1.0, cGold, 0.0}});
    for (int i = 0; i < 8; ++i) {
        const double a0 = (i - 0.12) * 2 * cPi / 8;
        const double a1 = (i + 0.12) * 2 * cPi / 8;
        svg.Path(Cat("M", c, " ", c, " L", c + 100 * std::cos(a0), " ", c + 100 * std::sin(a0), " L",
                     c + 100 * std::cos(a1), " ", c + 100 * std::sin(a1), "Z"),
                 Paint::Fill(fade));
    }
    shapes::Glow(svg, c, c, 80, 80, Colour::Hex(0xffe07a), 0.8);
    return svg.Text();
}

void BonusArtist::WriteAll(ArtWriter& writer) {
    writer.Write("sprites/drone_1.svg", Drone(0));
    writer.Write("sprites/drone_2.svg", Drone(1));
    writer.Write("sprites/window/bonus_panel.svg", Panel());
    writer.Write("sprites/bonus/bonus_light.svg", Light());
    writer.Write("sprites/bonus/coinyama.svg", CoinPile());
    writer.Write("sprites/effect/gold_glow.svg", GoldGlow());
}

} // namespace artgen
