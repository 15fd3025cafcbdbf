#include "WindowArtist.h"

#include "HudArtist.h"
#include "Palette.h"
#include "Shapes.h"
#include "Svg.h"
#include "Text.h"

#include <cmath>
#include <iterator>
#include <vector>

namespace artgen {

namespace {

const Colour cConfetti[] = {Colour::Hex(0xf0504a), Colour::Hex(0xf7a33a), Colour::Hex(0xf7dc4a), Colour::Hex(0x5cc96a),
                            Colour::Hex(0x4a9cf0), Colour::Hex(0x9a6af0), Colour::Hex(0xff8fb0)};

/// Outline of a band across the top of a rounded panel: rounded top corners, square bottom.
std::string TopBandPath(double x, double y, double w, double h, double r) {
    return Cat("M", x + r, " ", y, " H", x + w - r, " A", r, " ", r, " 0 0 1 ", x + w, " ", y + r, " V", y + h, " H", x,
               " V", y + r, " A", r, " ", r, " 0 0 1 ", x + r, " ", y, "Z");
}

/// The window panel's make at any size: cream body, coloured header band with gold trim under it, a
/// paler content area and the tan rim. The content area starts 36 px under the band and keeps 32 px
/// from the sides and the bottom.
void HeaderPanel(Svg& svg, double x, double y, double w, double h, double headerH, Colour header) {
    const double r = 40;
    svg.RoundRect(x, y + 6, w, h, r, Paint::Fill(Colour::Hex(0x1d2038), 0.18));
    svg.RoundRect(x, y, w, h, r, Paint::Fill(svg.Linear(0, y + headerH, 0, y + h, {{0.0, cCream}, {1.0, cCreamDeep}})));
    svg.Path(TopBandPath(x, y, w, headerH, r),
             Paint::Fill(svg.Linear(0, y, 0, y + headerH, {{0.0, header.Lighter(0.18)}, {1.0, header.Darker(0.1)}})));
    svg.Path(TopBandPath(x + 14, y + 10, w - 28, headerH * 0.34, r - 10), Paint::Fill(cWhite, 0.12));
    svg.Rect(x, y + headerH - 4, w, 8, Paint::Fill(cGold));
    svg.Rect(x, y + headerH + 4, w, 3, Paint::Fill(cGoldDeep));
    svg.RoundRect(x + 32, y + headerH + 36, w - 64, h - headerH - 68, 26,
                  Paint::Fill(Colour::Hex(0xfffcf5)).Stroked(Colour::Hex(0xeddcbc), 3));
    svg.RoundRect(x, y, w, h, r, Paint::Line(cCreamRim, 6));
}

/// A gold leaf pointing along angle (degrees).
void Leaf(Svg& svg, double cx, double cy, double length, double degrees) {
    svg.BeginGroup(Cat("rotate(", degrees, " ", cx, " ", cy, ")"));
    svg.Path(Cat("M", cx - length, " ", cy, " Q", cx, " ", cy - length * 0.7, " ", cx + length, " ", cy, " Q", cx, " ",
                 cy + length * 0.7, " ", cx - length, " ", cy, "Z"),
             svg.Shaded(Colour::Hex(0xf5c84a), cy - length * 0.3, cy + length * 0.3, 2));
    svg.EndGroup();
}

/// A laurel branch following a circle around (cx, cy) from angle a0 to a1 (degrees, y down), with pairs of
/// leaves along it that lean the way it grows and get smaller towards its tip.
void LaurelBranch(Svg& svg, double cx, double cy, double radius, double a0, double a1, int leaves) {
    const double step = (a1 - a0) / leaves;
    const double sign = step > 0 ? 1 : -1;
    std::string stem;
    for (int i = 0; i <= leaves; ++i) {
        const double a = (a0 + step * i) * cPi / 180;
        stem += Cat(i == 0 ? "M" : " L", cx + std::cos(a) * radius, " ", cy + std::sin(a) * radius);
    }
    svg.Path(stem, Paint::Line(Colour::Hex(0xb07414), 4.5));
    for (int i = 0; i <= leaves; ++i) {
        const double deg = a0 + step * i;
        const double a = deg * cPi / 180;
        const Pt at{cx + std::cos(a) * radius, cy + std::sin(a) * radius};
        const double size = 17 - i * 1.3;
        const double growth = deg + 90 * sign;
        // Outer leaf turned towards the outside of the circle, inner leaf towards the inside; the last
        // one caps the tip.
        const double tilts[] = {-32, 32};
        for (double tilt : i == leaves ? std::vector<double>{0} : std::vector<double>(tilts, tilts + 2)) {
            const double leafDeg = growth + tilt * sign;
            const double la = leafDeg * cPi / 180;
            Leaf(svg, at.x + std::cos(la) * size * 0.95, at.y + std::sin(la) * size * 0.95, size, leafDeg);
        }
    }
}

/// A confetti piece of one of four shapes, turned by degrees.
void ConfettiPiece(Svg& svg, double x, double y, int kind, Colour colour, double degrees) {
    const Paint paint = Paint::Fill(svg.TopLit(colour, y - 11, y + 11)).Stroked(colour.Outline(), 2);
    svg.BeginGroup(Cat("rotate(", degrees, " ", x, " ", y, ")"));
    switch (kind) {
    case 0:
        svg.RoundRect(x - 13, y - 7, 26, 14, 3, paint);
        break;
    case 1:
        svg.Circle(x, y, 8, paint);
        break;
    case 2:
        svg.Shape({{x, y - 11}, {x + 11, y + 8}, {x - 11, y + 8}}, paint);
        break;
    default:
        svg.Path(Cat("M", x - 16, " ", y, " Q", x - 8, " ", y - 11, " ", x, " ", y, " T", x + 16, " ", y),
                 Paint::Line(colour.Outline(), 8));
        svg.Path(Cat("M", x - 16, " ", y, " Q", x - 8, " ", y - 11, " ", x, " ", y, " T", x + 16, " ", y),
                 Paint::Line(colour, 5));
        break;
    }
    svg.EndGroup();
}

/// Scatters count confetti pieces over the rectangles zones ({x, y, w, h} each), the same every run.
void ScatterConfetti(Svg& svg, unsigned seed, int count, const std::vector<std::vector<double>>& zones) {
    shapes::Random rnd(seed);
    double total = 0;
    for (const auto& z : zones) {
        total += z[2] * z[3];
    }
    for (int i = 0; i < count; ++i) {
        // Pick a zone by area so that the pieces spread evenly.
        double pick = rnd.Range(0, total);
        size_t zone = 0;
        while (zone + 1 < zones.size() && pick > zones[zone][2] * zones[zone][3]) {
            pick -= zones[zone][2] * zones[zone][3];
            ++zone;
        }
        const auto& z = zones[zone];
        const double x = rnd.Range(z[0], z[0] + z[2]);
        const double y = rnd.Range(z[1], z[1] + z[3]);
        ConfettiPiece(svg, x, y, i % 4, cConfetti[(i * 3) % 7], rnd.Range(-80, 80));
    }
}

/// The soft round light backdrop of the reward icons.
void IconBackdrop(Svg& svg, Colour tint) {
    svg.Circle(110, 115, 100, Paint::Fill(tint.Darker(0.3), 0.3));
    svg.Circle(110, 110, 100,
               Paint::Fill(svg.Radial(110, 78, 130, {{0.0, cWhite}, {0.55, tint.Lighter(0.5)}, {1.0, tint}}))
                   .Stroked(tint.Darker(0.14), 4));
    svg.Path("M34 78 A82 82 0 0 1 96 30", Paint::Line(cWhite, 6, 0.8));
}

/// The run-slot arrow of the yard, scaled: tip at (cx, top), 48 * scale wide.
void Chevron(Svg& svg, double cx, double top, double scale) {
    svg.BeginGroup(Cat("translate(", cx - 24 * scale, " ", top - 5 * scale, ") scale(", scale, ")"));
    svg.Path("M24 5 L43 24 Q45 26 43 28 L38 33 Q36 35 34 33 L24 23 L14 33 Q12 35 10 33 L5 28 Q3 26 5 24Z",
             Paint::Fill(svg.Linear(0, 5, 0, 35, {{0.0, Colour::Hex(0xfff27a)}, {1.0, Colour::Hex(0xff9a1f)}}))
                 .Stroked(Colour::Hex(0xc4620e), 2.5 / std::sqrt(scale)));
    svg.Path("M24 9 L36 21", Paint::Line(cWhite, 2.5, 0.8));
    svg.EndGroup();
}

/// A short side-view track: sleepers under one rail whose top is at y.
void SideTrack(Svg& svg, double x0, double x1, double y) {
    const Colour wood = Colour::Hex(0x9a6b45);
    for (double x = x0 + 6; x + 14 <= x1; x += 20) {
        svg.RoundRect(x, y + 3, 14, 9, 2, Paint::Fill(wood).Stroked(wood.Outline(), 1.5));
    }
    svg.RoundRect(x0, y, x1 - x0, 6, 3, Paint::Fill(Colour::Hex(0x4d5260)));
    svg.RoundRect(x0 + 1, y, x1 - x0 - 2, 2.2, 1.1, Paint::Fill(Colour::Hex(0xe4e8ee)));
}

/// One stack of flat coins standing on base (the bottom of the lowest coin), count coins high.
void CoinStack(Svg& svg, double cx, double base, int count) {
    const double rx = 30;
    const double ry = 11;
    const double thick = 9;
    const Colour edge = Colour::Hex(0xe0a52e);
    const Colour line = cGoldLine;
    for (int i = 0; i < count; ++i) {
        const double y = base - thick - i * thick;
        svg.Ellipse(cx, y + thick, rx, ry, Paint::Fill(edge).Stroked(line, 2.5));
        svg.Rect(cx - rx, y, 2 * rx, thick,
                 Paint::Fill(
                     svg.Linear(cx - rx, 0, cx + rx, 0,
                                {{0.0, edge.Darker(0.1)}, {0.35, Colour::Hex(0xffd866)}, {1.0, edge.Darker(0.18)}})));
        svg.Line(cx - rx, y, cx - rx, y + thick, Paint::Line(line, 2.5));
        svg.Line(cx + rx, y, cx + rx, y + thick, Paint::Line(line, 2.5));
    }
    const double top = base - thick * (count + 1);
    svg.Ellipse(cx, top + thick, rx, ry, svg.Shaded(cGold, top + thick - ry, top + thick + ry, 2.5, 1.3));
    svg.Ellipse(cx, top + thick, rx * 0.7, ry * 0.65, Paint::Line(Colour::Hex(0xd19a22), 2));
    svg.Path(Cat("M", cx - rx * 0.62, " ", top + thick - 1, " Q", cx - rx * 0.45, " ", top + thick - ry * 0.8, " ", cx,
                 " ", top + thick - ry * 0.85),
             Paint::Line(cWhite, 2.5, 0.7));
}

/// Corner ribbon: a band across the corner of the card between two lines x + y = d0 and d0 + width,
/// written for the top-left corner and mirrored by the caller's transform.
void CornerRibbon(Svg& svg, const Poly& card, double d0, double width) {
    const Colour red = Colour::Hex(0xe0483c);
    const Poly band{{d0, 0}, {d0 + width, 0}, {0, d0 + width}, {0, d0}};
    const Poly clipped = geom::ClipConvex(band, card);
    svg.Shape(clipped, Paint::Fill(svg.Linear(d0, 0, 0, d0, {{0.0, red.Lighter(0.2)}, {1.0, red.Darker(0.1)}}))
                           .Stroked(red.Outline(), 2.5));
    const double m = d0 + width * 0.5;
    const Poly stripe = geom::ClipConvex({{m - 3, 0}, {m + 3, 0}, {0, m + 3}, {0, m - 3}}, card);
    svg.Shape(stripe, Paint::Fill(Colour::Hex(0xffe38a), 0.9));
}

} // namespace

std::string WindowArtist::RankUpPanel() {
    Svg svg(900, 900);
    const Colour royal = Colour::Hex(0x2d56c8);
    // The panel starts 96 px down the canvas, leaving room above it for the crest.
    const double top = 96;
    HeaderPanel(svg, 24, top, 852, 780, 150, royal);
    // Gold piping just inside the band's edge.
    svg.Path(Cat("M40 ", top + 132, " V", top + 44, " A28 28 0 0 1 68 ", top + 16, " H832 A28 28 0 0 1 860 ", top + 44,
                 " V", top + 132),
             Paint::Line(Colour::Hex(0xffd766), 2.5, 0.8));
    // Confetti on the band's ends, along the frame and around the crest; the title and the content area
    // stay clear.
    ScatterConfetti(svg, 11, 44,
                    {{48, top + 30, 170, 100},
                     {682, top + 30, 170, 100},
                     {2, top + 190, 50, 560},
                     {848, top + 190, 50, 560},
                     {30, 10, 300, 70},
                     {570, 10, 300, 70},
                     {120, 856, 660, 36}});
    // The crest: a big star in a laurel wreath standing on the band's top edge.
    const double cy = 66;
    shapes::Glow(svg, 450, cy, 150, 80, Colour::Hex(0xfff0b0), 0.8);
    LaurelBranch(svg, 450, cy, 68, 102, 216, 5);
    LaurelBranch(svg, 450, cy, 68, 78, -36, 5);
    svg.Shape(shapes::Star(450, cy + 2, 52, 23), Paint::Fill(svg.Linear(0, cy - 50, 0, cy + 44,
                                                                        {{0.0, Colour::Hex(0xfff6a0)},
                                                                         {0.5, Colour::Hex(0xffd23a)},
                                                                         {1.0, Colour::Hex(0xf7a21e)}}))
                                                     .Stroked(Colour::Hex(0xb86e10), 3.5));
    svg.Shape(shapes::Star(445, cy - 4, 17, 7.5), Paint::Fill(cWhite, 0.55));
    shapes::Sparkle(svg, 548, 24, 15, cSparkle);
    shapes::Sparkle(svg, 352, 40, 11, cSparkle);
    return svg.Text();
}

std::string WindowArtist::IconRun() {
    Svg svg(220, 220);
    IconBackdrop(svg, Colour::Hex(0xcfe6ff));
    Chevron(svg, 110, 44, 1.3);
    Chevron(svg, 110, 18, 1.3);
    SideTrack(svg, 24, 196, 155);
    // A little bullet-nosed train, white over blue like the yard's expresses.
    const Colour body = Colour::Hex(0xf4f6fb);
    const Colour blue = Colour::Hex(0x3d7be0);
    const char* outline = "M40 100 Q40 94 46 94 L146 94 Q174 94 184 122 L186 132 Q187 142 178 142 L46 142 Q40 142 40 "
                          "136Z";
    svg.RoundRect(56, 87, 60, 9, 4, svg.Shaded(Colour::Hex(0xc9ced6), 87, 96, 2));
    svg.Path(outline, Paint::Fill(svg.TopLit(body, 94, 142)));
    svg.Path("M40 124 L184.6 124 L186 132 Q187 142 178 142 L46 142 Q40 142 40 136Z",
             Paint::Fill(svg.TopLit(blue, 124, 142)));
    svg.Rect(40, 120, 145, 4, Paint::Fill(cGold));
    svg.Path(outline, Paint::Line(Colour::Hex(0x5a6478), 3));
    const std::string glass = svg.Linear(0, 100, 0, 118, {{0.0, Colour::Hex(0xbfe4f7)}, {1.0, Colour::Hex(0x5b9fd8)}});
    for (double x : {52.0, 80.0, 108.0}) {
        svg.RoundRect(x, 101, 22, 16, 4, Paint::Fill(glass).Stroked(Colour::Hex(0x3b4a6a), 2));
        svg.Line(x + 5, 105, x + 10, 105, Paint::Line(cWhite, 2.5, 0.8));
    }
    svg.Path("M138 101 L150 101 Q168 102 176 117 L138 117Z", Paint::Fill(glass).Stroked(Colour::Hex(0x3b4a6a), 2));
    svg.Circle(181, 134, 3.5, Paint::Fill(Colour::Hex(0xffe9a8)).Stroked(Colour::Hex(0x9a6414), 1.2));
    for (double x : {52.0, 128.0}) {
        svg.RoundRect(x, 140, 40, 8, 3, Paint::Fill(Colour::Hex(0x4d5260)));
    }
    for (double x : {62.0, 82.0, 138.0, 158.0}) {
        svg.Circle(x, 149, 7.5, Paint::Fill(Colour::Hex(0x3b4252)).Stroked(Colour::Hex(0x262b38), 2));
        svg.Circle(x, 149, 2.5, Paint::Fill(Colour::Hex(0xc9ced6)));
    }
    return svg.Text();
}

std::string WindowArtist::IconHave() {
    Svg svg(220, 220);
    IconBackdrop(svg, Colour::Hex(0xd9f2cf));
    // A slot pad like the yard's, seen slightly from above.
    const Colour pad = Colour::Hex(0xe8dcc4);
    svg.RoundRect(26, 150, 168, 26, 10, svg.Shaded(pad.Darker(0.22), 150, 176));
    svg.RoundRect(30, 124, 160, 42, 10, svg.Shaded(pad, 124, 166));
    svg.RoundRect(40, 134, 140, 22, 6, Paint::Fill(Colour::Hex(0xb8ac98)).Stroked(Colour::Hex(0x968a77), 2));
    const Colour wood = Colour::Hex(0x9a6b45);
    for (double x = 48; x < 176; x += 15) {
        svg.Rect(x - 3, 135, 6, 20, Paint::Fill(wood).Stroked(wood.Outline(), 1.5));
    }
    for (double y : {140.0, 150.0}) {
        svg.RoundRect(38, y - 2.5, 144, 5, 2.5, Paint::Fill(Colour::Hex(0x4d5260)));
        svg.RoundRect(38, y - 2.5, 144, 2.2, 1.1, Paint::Fill(Colour::Hex(0xc9ced6)));
    }
    for (double x : {32.0, 178.0}) {
        svg.RoundRect(x, 132, 10, 24, 3, svg.Shaded(Colour::Hex(0xe0453a), 132, 156, 2));
        svg.Rect(x + 1.5, 139, 7, 4, Paint::Fill(cWhite));
    }
    // The plus badge.
    const Colour green = Colour::Hex(0x4cc45e);
    svg.Circle(110, 78, 44, Paint::Fill(green.Darker(0.3)).Stroked(green.Outline(), 3));
    svg.Circle(110, 73, 44, svg.Shaded(green, 29, 117, 3, 1.3));
    svg.Ellipse(110, 52, 28, 13, Paint::Fill(svg.Linear(0, 39, 0, 65, {{0.0, cWhite, 0.55}, {1.0, cWhite, 0.05}})));
    // Both bars' edging first, then both white bars, so that the crossing stays clean.
    struct Layer {
        double mGrow;
        Colour mColour;
    };
    for (const Layer& layer : {Layer{3, green.Darker(0.35)}, Layer{0, cWhite}}) {
        const double g = layer.mGrow;
        svg.RoundRect(84 - g, 66 - g, 52 + 2 * g, 15 + 2 * g, 7.5 + g, Paint::Fill(layer.mColour));
        svg.RoundRect(102.5 - g, 47 - g, 15 + 2 * g, 52 + 2 * g, 7.5 + g, Paint::Fill(layer.mColour));
    }
    return svg.Text();
}

std::string WindowArtist::IconCoins() {
    Svg svg(220, 220);
    IconBackdrop(svg, Colour::Hex(0xffe9b8));
    shapes::Glow(svg, 110, 172, 92, 14, Colour::Hex(0x1d2038), 0.25);
    CoinStack(svg, 150, 160, 5);
    CoinStack(svg, 108, 174, 9);
    CoinStack(svg, 154, 182, 2);
    // One coin stands up in front of the pile, leaning a little.
    svg.BeginGroup("rotate(-12 66 150)");
    shapes::RailCoin(svg, 66, 150, 28);
    svg.EndGroup();
    shapes::Sparkle(svg, 150, 70, 13, cGold);
    shapes::Sparkle(svg, 62, 96, 9, cGold);
    return svg.Text();
}

std::string WindowArtist::NewTrainRays() {
    Svg svg(900, 900);
    const double c = 450;
    // Wedges as wide as the gaps between them, long gold and shorter paler in turn; each fades out
    // before the canvas edge so that it spins cleanly.
    const int wedges = 18;
    const double half = 180.0 / wedges / 2;
    for (int pass = 0; pass < 2; ++pass) {
        const double reach = pass == 0 ? 450 : 390;
        std::string d;
        for (int i = pass; i < wedges; i += 2) {
            const double a0 = (i * 360.0 / wedges - half) * cPi / 180;
            const double a1 = (i * 360.0 / wedges + half) * cPi / 180;
            d += Cat("M", c, " ", c, " L", c + std::cos(a0) * reach, " ", c + std::sin(a0) * reach, " A", reach, " ",
                     reach, " 0 0 1 ", c + std::cos(a1) * reach, " ", c + std::sin(a1) * reach, "Z ");
        }
        const Colour tint = pass == 0 ? Colour::Hex(0xffe27a) : Colour::Hex(0xfff3c0);
        svg.Path(d, Paint::Fill(svg.Radial(
                        c, c, reach, {{0.0, tint, 0.95}, {0.35, tint, 0.75}, {0.75, tint, 0.3}, {1.0, tint, 0.0}})));
    }
    shapes::Glow(svg, c, c, 230, 230, Colour::Hex(0xfff6d0), 0.9);
    return svg.Text();
}

std::string WindowArtist::NewTrainBolt() {
    Svg svg(600, 300);
    const double cx = 300;
    const double cy = 150;
    shapes::Glow(svg, cx, cy, 300, 150, Colour::Hex(0xffe680), 0.75);
    // A jagged burst, wider than tall; every spike's length varies so it reads as a flash, not a star.
    shapes::Random rnd(5);
    const int spikes = 22;
    Poly burst;
    for (int i = 0; i < spikes * 2; ++i) {
        const double a = i * cPi / spikes;
        const double r = i % 2 == 0 ? rnd.Range(0.7, 1.0) : rnd.Range(0.3, 0.42);
        burst.push_back({std::cos(a) * r, std::sin(a) * r});
    }
    auto scaled = [&](double sx, double sy) {
        Poly p;
        for (const Pt& q : burst) {
            p.push_back({cx + q.x * sx, cy + q.y * sy});
        }
        return p;
    };
    svg.Shape(scaled(290, 140), Paint::Fill(Colour::Hex(0xffc43a), 0.9).Stroked(Colour::Hex(0xf79a1e), 3));
    svg.Shape(scaled(215, 104), Paint::Fill(Colour::Hex(0xfff08a)));
    svg.Shape(scaled(140, 68), Paint::Fill(Colour::Hex(0xfffbe0)));
    // Zigzag bolts out of the heart of the flash, one to each side.
    for (double side : {-1.0, 1.0}) {
        Poly bolt;
        double x = cx + side * 30;
        double y = cy + side * 6;
        bolt.push_back({x, y});
        for (int i = 0; i < 5; ++i) {
            x += side * rnd.Range(38, 52);
            y += (i % 2 == 0 ? -1 : 1) * rnd.Range(16, 28);
            bolt.push_back({x, y});
        }
        svg.Polyline(bolt, Paint::Line(Colour::Hex(0xffb52e), 18, 0.5));
        svg.Polyline(bolt, Paint::Line(Colour::Hex(0xfff08a), 11));
        svg.Polyline(bolt, Paint::Line(cWhite, 5));
    }
    svg.BeginGroup(Cat("translate(", cx, " ", cy, ") scale(1 0.55)"));
    svg.Circle(0, 0, 100, Paint::Fill(svg.Radial(0, 0, 100, {{0.0, cWhite}, {0.55, cWhite, 0.9}, {1.0, cWhite, 0.0}})));
    svg.EndGroup();
    return svg.Text();
}

std::string WindowArtist::NewTrainPanel() {
    Svg svg(960, 1200);
    // Gold frame around a deep navy card.
    svg.RoundRect(8, 14, 944, 1180, 50, Paint::Fill(Colour::Hex(0x1d2038), 0.3));
    svg.RoundRect(
        8, 8, 944, 1180, 50,
        Paint::Fill(
            svg.Linear(0, 8, 0, 1188,
                       {{0.0, Colour::Hex(0xffe38a)}, {0.3, cGold}, {0.7, cGoldDeep}, {1.0, Colour::Hex(0xe8b23a)}}))
            .Stroked(cGoldLine, 4));
    svg.RoundRect(
        30, 30, 900, 1136, 34,
        Paint::Fill(
            svg.Linear(0, 30, 0, 1166,
                       {{0.0, Colour::Hex(0x34509e)}, {0.45, Colour::Hex(0x1e2a66)}, {1.0, Colour::Hex(0x11173a)}}))
            .Stroked(Colour::Hex(0x7a4e10), 3));
    svg.RoundRect(46, 46, 868, 1104, 24, Paint::Line(Colour::Hex(0xffd766), 2.5, 0.55));
    svg.Path("M70 22 H890", Paint::Line(cWhite, 5, 0.55));
    // Spotlight where the train stands, and a pale oval stage under it.
    shapes::Glow(svg, 480, 430, 420, 330, Colour::Hex(0x7fa8ff), 0.4);
    shapes::Glow(svg, 480, 600, 300, 40, Colour::Hex(0xbfd6ff), 0.55);
    // A darker well near the bottom for the name and the two gauges.
    svg.RoundRect(80, 740, 800, 370, 30, Paint::Fill(Colour::Hex(0x0a0e2a), 0.45));
    svg.RoundRect(80, 740, 800, 370, 30, Paint::Line(Colour::Hex(0x8fa8e8), 2, 0.35));
    // Sparkles and specks of starlight, fewer in the middle.
    shapes::Random rnd(23);
    for (int i = 0; i < 70; ++i) {
        const double x = rnd.Range(60, 900);
        const double y = rnd.Range(60, 1140);
        const bool middle = x > 200 && x < 760 && y > 200 && y < 1080;
        if (middle && rnd.Next() < 0.75) {
            continue;
        }
        svg.Circle(x, y, rnd.Range(1.5, 3.5), Paint::Fill(cWhite, rnd.Range(0.35, 0.9)));
    }
    const Pt twinkles[] = {{110, 120}, {840, 160},  {170, 660}, {800, 560},
                           {96, 980},  {870, 1060}, {700, 90},  {270, 80}};
    for (size_t i = 0; i < std::size(twinkles); ++i) {
        shapes::Sparkle(svg, twinkles[i].x, twinkles[i].y, 12 + (i % 3) * 6, cSparkle, 0.9);
    }
    // Gold studs in the frame's corners.
    for (const Pt& p : {Pt{30, 30}, Pt{930, 30}, Pt{30, 1166}, Pt{930, 1166}}) {
        svg.Shape(shapes::Star(p.x, p.y, 20, 8), svg.Shaded(cGold, p.y - 20, p.y + 20, 2.5, 1.3));
    }
    return svg.Text();
}

std::string WindowArtist::CautionPanel() {
    Svg svg(800, 560);
    HeaderPanel(svg, 4, 4, 792, 546, 120, Colour::Hex(0xf06a3a));
    // A warning sign at the band's left: a rounded yellow triangle with an exclamation made of shapes.
    const double cx = 80;
    const double t = 22; ///< the sign's top; its base is 82 px lower, centred in the band
    svg.Path(Cat("M", cx, " ", t, " Q", cx + 6, " ", t, " ", cx + 10, " ", t + 6, " L", cx + 44, " ", t + 74, " Q",
                 cx + 47, " ", t + 82, " ", cx + 38, " ", t + 82, " L", cx - 38, " ", t + 82, " Q", cx - 47, " ",
                 t + 82, " ", cx - 44, " ", t + 74, " L", cx - 10, " ", t + 6, " Q", cx - 6, " ", t, " ", cx, " ", t,
                 "Z"),
             Paint::Fill(svg.Linear(0, t, 0, t + 82, {{0.0, Colour::Hex(0xffe77a)}, {1.0, Colour::Hex(0xf7b21e)}}))
                 .Stroked(Colour::Hex(0x8a3a12), 3.5));
    svg.Path(Cat("M", cx - 4, " ", t + 12, " L", cx - 30, " ", t + 66), Paint::Line(cWhite, 4, 0.6));
    svg.RoundRect(cx - 5.5, t + 22, 11, 36, 5.5, Paint::Fill(Colour::Hex(0x3b2a22)));
    svg.Circle(cx, t + 69, 6.5, Paint::Fill(Colour::Hex(0x3b2a22)));
    return svg.Text();
}

std::string WindowArtist::CardPanel() {
    Svg svg(800, 900);
    svg.RoundRect(10, 16, 780, 876, 44, Paint::Fill(Colour::Hex(0x1d2038), 0.2));
    svg.RoundRect(10, 10, 780, 876, 44,
                  Paint::Fill(svg.Linear(0, 10, 0, 886, {{0.0, Colour::Hex(0xffe38a)}, {0.5, cGold}, {1.0, cGoldDeep}}))
                      .Stroked(cGoldLine, 4));
    svg.RoundRect(30, 30, 740, 836, 30,
                  Paint::Fill(svg.Linear(0, 30, 0, 866, {{0.0, cCream}, {1.0, cCreamDeep}})).Stroked(cCreamRim, 3));
    svg.RoundRect(50, 50, 700, 796, 20, Paint::Line(Colour::Hex(0xe8c56a), 2.5).Dashed(14, 8));
    // Ribbons across the four corners, laid over the frame; written for the top-left and mirrored.
    const Poly card = geom::RoundRect(10, 10, 780, 876, 44);
    const std::string flips[] = {"", "translate(800 0) scale(-1 1)", "translate(0 896) scale(1 -1)",
                                 "translate(800 896) scale(-1 -1)"};
    for (const std::string& flip : flips) {
        svg.BeginGroup(flip);
        CornerRibbon(svg, card, 110, 46);
        svg.EndGroup();
    }
    shapes::Sparkle(svg, 190, 72, 14, cGold);
    shapes::Sparkle(svg, 610, 824, 14, cGold);
    shapes::Sparkle(svg, 72, 200, 10, cGold);
    shapes::Sparkle(svg, 728, 696, 10, cGold);
    return svg.Text();
}

std::string WindowArtist::OfflinePanel() {
    Svg svg(880, 900);
    const Colour night = Colour::Hex(0x3b44a8);
    HeaderPanel(svg, 4, 4, 872, 888, 150, night);
    // A crescent moon at the band's left: a gold disc with a night-coloured bite.
    const double mx = 92;
    const double my = 78;
    shapes::Glow(svg, mx, my, 70, 60, Colour::Hex(0xfff0b0), 0.5);
    // The crescent: the moon's outline from one crossing of the two circles to the other, back along
    // the biting circle.
    const double r1 = 42;
    const double r2 = 36;
    const Pt c2{mx + 20, my - 12};
    const double d = std::hypot(c2.x - mx, c2.y - my);
    const double a = (r1 * r1 - r2 * r2 + d * d) / (2 * d);
    const double h = std::sqrt(r1 * r1 - a * a);
    const Pt u{(c2.x - mx) / d, (c2.y - my) / d};
    const Pt p1{mx + u.x * a - u.y * h, my + u.y * a + u.x * h};
    const Pt p2{mx + u.x * a + u.y * h, my + u.y * a - u.x * h};
    svg.Path(Cat("M", p1.x, " ", p1.y, " A", r1, " ", r1, " 0 1 1 ", p2.x, " ", p2.y, " A", r2, " ", r2, " 0 0 0 ",
                 p1.x, " ", p1.y, "Z"),
             svg.Shaded(Colour::Hex(0xffe07a), my - r1, my + r1, 2.5, 1.2));
    // Stars across the band's right end, clear of the title.
    const Pt stars[] = {{760, 46}, {820, 96}, {700, 110}, {808, 36}};
    const double sizes[] = {16, 12, 9, 7};
    for (size_t i = 0; i < std::size(stars); ++i) {
        svg.Shape(shapes::Star(stars[i].x, stars[i].y, sizes[i], sizes[i] * 0.45),
                  svg.Shaded(cGold, stars[i].y - sizes[i], stars[i].y + sizes[i], 1.5));
    }
    shapes::Sparkle(svg, 640, 44, 9, cSparkle, 0.9);
    // A soft gold halo in the content area behind the coin pile and the amount.
    shapes::Glow(svg, 440, 450, 320, 210, Colour::Hex(0xffe7a0), 0.55);
    return svg.Text();
}

void WindowArtist::WriteAll(ArtWriter& writer) {
    writer.Write("sprites/window/rankup_panel.svg", RankUpPanel());
    writer.Write("sprites/window/icon_run.svg", IconRun());
    writer.Write("sprites/window/icon_have.svg", IconHave());
    writer.Write("sprites/window/icon_coins.svg", IconCoins());
    writer.Write("sprites/window/newtrain_rays.svg", NewTrainRays());
    writer.Write("sprites/window/newtrain_bolt.svg", NewTrainBolt());
    writer.Write("sprites/window/newtrain_panel.svg", NewTrainPanel());
    writer.Write("sprites/window/gauge_frame.svg", HudArtist::GaugeFrame(520, 44));
    writer.Write("sprites/window/gauge_fill_speed.svg",
                 HudArtist::GaugeFill(520, 44, Colour::Hex(0x3f7fff), Colour::Hex(0x4fe8ff)));
    writer.Write("sprites/window/gauge_fill_income.svg",
                 HudArtist::GaugeFill(520, 44, Colour::Hex(0xffd23a), Colour::Hex(0xff8a2a)));
    writer.Write("sprites/window/caution_panel.svg", CautionPanel());
    writer.Write("sprites/window/card_panel.svg", CardPanel());
    writer.Write("sprites/window/offline_panel.svg", OfflinePanel());
}

} // namespace artgen
