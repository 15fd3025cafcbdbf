#include "HudArtist.h"

#include "Palette.h"
#include "Shapes.h"
#include "Svg.h"
#include "Text.h"

#include <cmath>

namespace artgen {

namespace {

const Colour cPlateNavy = Colour::Hex(0x1b2444); ///< the level plate's body, shared by every HUD plate
const Colour cPlateRim = Colour::Hex(0xcfdaf5);
const Colour cRibbonRed = Colour::Hex(0xe0483c);

/// The translucent navy pill the HUD numbers sit on, in the same make as the level plate under trains.
void Plate(Svg& svg, double x, double y, double w, double h) {
    const double r = h / 2;
    svg.RoundRect(x, y, w, h, r, Paint::Fill(cPlateNavy, 0.78));
    svg.RoundRect(x + r * 0.6, y + 4, w - r * 1.2, h * 0.26, h * 0.13, Paint::Fill(cWhite, 0.1));
    svg.RoundRect(x, y, w, h, r, Paint::Line(cPlateRim, 2.5, 0.9));
}

/// One ribbon strap from the top edge (x0..x1 at y0) down to the medal (x2..x3 at y1), with a pale stripe.
void Strap(Svg& svg, Pt a, Pt b, Pt c, Pt d, Colour colour) {
    svg.Shape({a, b, c, d}, svg.Shaded(colour, a.y, d.y, 2.5));
    auto lerp = [](Pt p, Pt q, double t) { return p + (q - p) * t; };
    svg.Shape({lerp(a, b, 0.38), lerp(a, b, 0.62), lerp(d, c, 0.62), lerp(d, c, 0.38)}, Paint::Fill(cWhite, 0.75));
}

/// A gold star medal hanging from a red ribbon whose straps start at y = ribbonTop.
void StarMedal(Svg& svg, double cx, double cy, double r, double ribbonTop) {
    const double knot = cy - r * 0.55;
    // The strap from the top right passes behind, so it is drawn first and a shade darker.
    Strap(svg, {cx + r * 0.28, ribbonTop}, {cx + r * 0.95, ribbonTop}, {cx + r * 0.34, knot}, {cx - r * 0.3, knot},
          cRibbonRed.Darker(0.18));
    Strap(svg, {cx - r * 0.95, ribbonTop}, {cx - r * 0.28, ribbonTop}, {cx + r * 0.3, knot}, {cx - r * 0.34, knot},
          cRibbonRed);
    svg.Circle(cx, cy + r * 0.1, r, Paint::Fill(cGoldDeep).Stroked(cGoldLine, 2.5));
    svg.Circle(cx, cy, r, svg.Shaded(cGold, cy - r, cy + r, 2.5, 1.4));
    svg.Circle(cx, cy, r * 0.78,
               Paint::Fill(svg.TopLit(cGold.Darker(0.06), cy - r, cy + r, 1.2)).Stroked(Colour::Hex(0xd19a22), 1.8));
    svg.Shape(
        shapes::Star(cx, cy + r * 0.04, r * 0.62, r * 0.27),
        Paint::Fill(
            svg.Linear(0, cy - r * 0.6, 0, cy + r * 0.6,
                       {{0.0, Colour::Hex(0xfff6a0)}, {0.5, Colour::Hex(0xffd23a)}, {1.0, Colour::Hex(0xf7a21e)}}))
            .Stroked(Colour::Hex(0xc97a12), 2));
    svg.Path(Cat("M", cx - r * 0.66, " ", cy - r * 0.3, " A", r * 0.72, " ", r * 0.72, " 0 0 1 ", cx - r * 0.22, " ",
                 cy - r * 0.7),
             Paint::Line(cWhite, std::max(2.0, r * 0.1), 0.7));
}

/// A rising arrow, the sign of income: drawn pointing up around (0, 0) and turned by degrees.
void RisingArrow(Svg& svg, double cx, double cy, double size, double degrees) {
    const double s = size / 28.0;
    svg.BeginGroup(Cat("translate(", cx, " ", cy, ") rotate(", degrees, ")"));
    const Poly arrow{{0, -14 * s},     {12 * s, -1 * s}, {5 * s, -1 * s},  {5 * s, 13 * s},
                     {-5 * s, 13 * s}, {-5 * s, -1 * s}, {-12 * s, -1 * s}};
    svg.Shape(arrow, svg.Shaded(Colour::Hex(0x5ed86a), -14 * s, 13 * s, 2.5, 1.4));
    svg.Line(-1.5 * s, -9 * s, -7 * s, -3.5 * s, Paint::Line(cWhite, 2, 0.75));
    svg.EndGroup();
}

/// Outer shape shared by the gauge trough and its fill, so that the fill drawn over the frame lines up.
void GaugeOutline(Svg& svg, double w, double h, const Paint& paint) {
    svg.RoundRect(1.5, 1.5, w - 3, h - 3, h / 2 - 1.5, paint);
}

const Colour cGaugeLine = Colour::Hex(0x141a33);

} // namespace

std::string HudArtist::CoinPlate() {
    Svg svg(480, 104);
    Plate(svg, 40, 16, 434, 72);
    shapes::RailCoin(svg, 52, 48, 45);
    shapes::Sparkle(svg, 88, 16, 10, Colour::Hex(0xfff2b0));
    return svg.Text();
}

std::string HudArtist::IncomePlate() {
    Svg svg(360, 64);
    Plate(svg, 22, 10, 334, 44);
    shapes::RailCoin(svg, 29, 29, 24);
    RisingArrow(svg, 48, 40, 27, 35);
    return svg.Text();
}

std::string HudArtist::MedalPlate() {
    Svg svg(280, 90);
    Plate(svg, 38, 18, 238, 58);
    StarMedal(svg, 46, 56, 28, 3);
    return svg.Text();
}

std::string HudArtist::RankBadge() {
    Svg svg(150, 150);
    const double c = 75;
    svg.Circle(c, c + 4, 70, Paint::Fill(cGoldDeep).Stroked(cGoldLine, 3));
    svg.Circle(c, c, 70,
               Paint::Fill(svg.Linear(0, 5, 0, 145, {{0.0, Colour::Hex(0xffe38a)}, {0.5, cGold}, {1.0, cGoldDeep}}))
                   .Stroked(cGoldLine, 3));
    // Beads pressed into the rim.
    for (int i = 0; i < 28; ++i) {
        const double a = i * 2 * cPi / 28;
        svg.Circle(c + std::cos(a) * 64.5, c + std::sin(a) * 64.5, 2, Paint::Fill(Colour::Hex(0xfff0b0), 0.85));
    }
    // Deep blue ring with a crown of little stars, then the plain middle for the rank number.
    svg.Circle(c, c, 59,
               Paint::Fill(svg.Linear(0, 16, 0, 134, {{0.0, Colour::Hex(0x3d57a8)}, {1.0, Colour::Hex(0x1d2a62)}}))
                   .Stroked(Colour::Hex(0x7a4e10), 2.5));
    for (int i = 0; i < 10; ++i) {
        const double a = -cPi / 2 + i * 2 * cPi / 10;
        const double r = i == 0 ? 8.5 : 5.5;
        svg.Shape(shapes::Star(c + std::cos(a) * 51.5, c + std::sin(a) * 51.5, r, r * 0.45),
                  Paint::Fill(i == 0 ? Colour::Hex(0xffe38a) : cGold).Stroked(Colour::Hex(0xa86f14), 1.2));
    }
    svg.Circle(c, c, 43,
               Paint::Fill(svg.Radial(c, c - 24, 70, {{0.0, Colour::Hex(0x5a7ad0)}, {1.0, Colour::Hex(0x22306a)}}))
                   .Stroked(Colour::Hex(0xe8b23a), 2.5));
    svg.Path("M44 62 A33 33 0 0 1 90 36", Paint::Line(cWhite, 4, 0.22));
    svg.Path("M22 52 A58 58 0 0 1 60 16", Paint::Line(cWhite, 4, 0.65));
    return svg.Text();
}

std::string HudArtist::GaugeFrame(int w, int h) {
    Svg svg(w, h);
    GaugeOutline(
        svg, w, h,
        Paint::Fill(
            svg.Linear(0, 1.5, 0, h - 1.5,
                       {{0.0, Colour::Hex(0x0c1126)}, {0.5, Colour::Hex(0x1b2444)}, {1.0, Colour::Hex(0x2a3766)}}))
            .Stroked(cGaugeLine, 3));
    // A shadow under the top lip makes it read as a groove.
    svg.RoundRect(h * 0.35, 4, w - h * 0.7, h * 0.2, h * 0.1, Paint::Fill(Colour::Hex(0x05081a), 0.45));
    svg.RoundRect(4, 4, w - 8, h - 8, h / 2 - 4, Paint::Line(cPlateRim, 1.5, 0.35));
    return svg.Text();
}

std::string HudArtist::GaugeFill(int w, int h, Colour left, Colour right) {
    Svg svg(w, h);
    GaugeOutline(svg, w, h, Paint::Fill(svg.Linear(0, 0, w, 0, {{0.0, left}, {1.0, right}})).Stroked(cGaugeLine, 3));
    // Top light and bottom shade run along the whole length, so any horizontal crop or stretch looks the same.
    GaugeOutline(svg, w, h,
                 Paint::Fill(svg.Linear(0, 1.5, 0, h - 1.5,
                                        {{0.0, cWhite, 0.45},
                                         {0.45, cWhite, 0.0},
                                         {0.7, Colour::Hex(0x1d2038), 0.0},
                                         {1.0, Colour::Hex(0x1d2038), 0.3}})));
    svg.RoundRect(h * 0.4, h * 0.16, w - h * 0.8, h * 0.16, h * 0.08, Paint::Fill(cWhite, 0.7));
    return svg.Text();
}

std::string HudArtist::BuffBadge() {
    Svg svg(170, 74);
    const Colour orange = Colour::Hex(0xff8a2a);
    const Colour red = Colour::Hex(0xe2443a);
    shapes::Glow(svg, 85, 37, 85, 37, Colour::Hex(0xffa53a), 0.95);
    shapes::Glow(svg, 85, 36, 70, 30, Colour::Hex(0xfff0a0), 0.6);
    // Notched tails behind the band, with the fold that tucks them under.
    const Colour tail = red.Darker(0.12);
    svg.Path("M40 24 L6 24 L19 43 L6 62 L40 62Z", svg.Shaded(tail, 24, 62, 2.5));
    svg.Path("M130 24 L164 24 L151 43 L164 62 L130 62Z", svg.Shaded(tail, 24, 62, 2.5));
    svg.Path("M30 56 L40 62 L40 56Z", Paint::Fill(red.Darker(0.45)));
    svg.Path("M140 56 L130 62 L130 56Z", Paint::Fill(red.Darker(0.45)));
    svg.RoundRect(28, 10, 114, 48, 9,
                  Paint::Fill(svg.Linear(0, 10, 0, 58, {{0.0, Colour::Hex(0xffc25a)}, {0.45, orange}, {1.0, red}}))
                      .Stroked(red.Outline(), 3));
    svg.RoundRect(34, 14, 102, 12, 6, Paint::Fill(cWhite, 0.35));
    for (double y : {16.0, 52.0}) {
        svg.Line(36, y, 134, y, Paint::Line(Colour::Hex(0xffe38a), 2, 0.9));
    }
    shapes::Sparkle(svg, 30, 12, 9, Colour::Hex(0xfff2b0));
    shapes::Sparkle(svg, 144, 58, 7, Colour::Hex(0xfff2b0));
    return svg.Text();
}

std::string HudArtist::IconMedal() {
    Svg svg(64, 64);
    StarMedal(svg, 32, 39.5, 21.5, 2);
    return svg.Text();
}

std::string HudArtist::IconCoin() {
    Svg svg(64, 64);
    shapes::RailCoin(svg, 32, 31, 28);
    return svg.Text();
}

std::string HudArtist::IconHand() {
    Svg svg(200, 200);
    // Drawn with the finger pointing straight up and its tip at the origin, then turned to point at the
    // top-left corner. The curled fingers sit on the drawing's left so that the fist falls towards the
    // middle of the canvas; the light from the screen's top falls on the drawing's upper right.
    const Colour line = Colour::Hex(0x2b3350);
    const Colour crease = Colour::Hex(0x9aa4bf);
    svg.BeginGroup("translate(50 42) rotate(-45) scale(0.85)");
    shapes::Glow(svg, -22, 100, 62, 100, Colour::Hex(0x1d2038), 0.5);
    svg.EndGroup();

    svg.BeginGroup("translate(40 30) rotate(-45) scale(0.85)");
    const std::string glove =
        svg.Linear(60, 0, -60, 170, {{0.0, cWhite}, {0.55, Colour::Hex(0xf3f5fa)}, {1.0, Colour::Hex(0xcad2e4)}});
    const Paint body = Paint::Fill(glove).Stroked(line, 3.5);
    // Cuff, with the seam of its rolled edge.
    svg.RoundRect(
        -76, 136, 100, 38, 14,
        Paint::Fill(svg.Linear(20, 136, -60, 174, {{0.0, Colour::Hex(0xeef1f8)}, {1.0, Colour::Hex(0xc0c9de)}}))
            .Stroked(line, 3.5));
    svg.Line(-66, 155, 14, 155, Paint::Line(crease, 2.5));
    // Thumb along the right of the fist.
    svg.BeginGroup("rotate(12 24 128)");
    svg.RoundRect(6, 76, 32, 56, 16, body);
    svg.EndGroup();
    svg.RoundRect(-82, 72, 108, 74, 30, body);
    // Curled fingers, shorter towards the little one.
    svg.RoundRect(-84, 70, 26, 40, 13, body);
    svg.RoundRect(-64, 58, 28, 48, 14, body);
    svg.RoundRect(-42, 48, 30, 54, 15, body);
    // The pointing finger, outlined on its sides and tip only so that it grows out of the palm.
    svg.RoundRect(-17, 0, 34, 110, 17, Paint::Fill(glove));
    svg.Path("M-17 100 V17 A17 17 0 0 1 17 17 V84", Paint::Line(line, 3.5));
    svg.Path("M-8 62 Q0 66 9 63", Paint::Line(crease, 2.5));
    svg.Path("M9 12 Q11 28 10 46", Paint::Line(cWhite, 4.5, 0.95));
    svg.Path("M-12 118 Q-30 128 -52 124", Paint::Line(crease, 2.5));
    svg.EndGroup();
    return svg.Text();
}

void HudArtist::WriteAll(ArtWriter& writer) {
    writer.Write("sprites/hud/coin_plate.svg", CoinPlate());
    writer.Write("sprites/hud/income_plate.svg", IncomePlate());
    writer.Write("sprites/hud/medal_plate.svg", MedalPlate());
    writer.Write("sprites/hud/rank_badge.svg", RankBadge());
    writer.Write("sprites/hud/gauge_frame.svg", GaugeFrame(340, 40));
    writer.Write("sprites/hud/gauge_fill.svg", GaugeFill(340, 40, Colour::Hex(0x3fd8ff), Colour::Hex(0x6ef06a)));
    writer.Write("sprites/hud/buff_badge.svg", BuffBadge());
    writer.Write("sprites/icon_medal.svg", IconMedal());
    writer.Write("sprites/icon_coin.svg", IconCoin());
    writer.Write("sprites/icon_hand.svg", IconHand());
}

} // namespace artgen
