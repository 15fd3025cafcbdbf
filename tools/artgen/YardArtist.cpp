#include "YardArtist.h"

#include "Palette.h"
#include "Shapes.h"
#include "Svg.h"
#include "Text.h"

#include <cmath>

namespace artgen {

namespace {

// Track centre line in SVG pixels: game X -380..380, Y -700..560, corner radius 150.
constexpr double cTrackX0 = 160;
constexpr double cTrackY0 = 400;
constexpr double cTrackX1 = 920;
constexpr double cTrackY1 = 1660;
constexpr double cTrackR = 150;
constexpr double cRailOffset = 18; ///< rails either side of the centre line
constexpr double cBedWidth = 70;   ///< gravel bed
constexpr double cSleeperLength = 56;

/// Perimeter of the centre line.
double TrackLength() {
    return 2 * (cTrackX1 - cTrackX0 - 2 * cTrackR) + 2 * (cTrackY1 - cTrackY0 - 2 * cTrackR) + 2 * cPi * cTrackR;
}

/// Point and outward normal at distance s along the centre line, clockwise on screen from the top-left
/// end of the top straight.
void TrackAt(double s, Pt& p, Pt& normal) {
    const double sx = cTrackX1 - cTrackX0 - 2 * cTrackR;
    const double sy = cTrackY1 - cTrackY0 - 2 * cTrackR;
    const double arc = cPi * cTrackR / 2;
    s = std::fmod(std::fmod(s, TrackLength()) + TrackLength(), TrackLength());
    struct Corner {
        double mCx, mCy, mA0;
    };
    const Corner corners[4] = {{cTrackX1 - cTrackR, cTrackY0 + cTrackR, -90},
                               {cTrackX1 - cTrackR, cTrackY1 - cTrackR, 0},
                               {cTrackX0 + cTrackR, cTrackY1 - cTrackR, 90},
                               {cTrackX0 + cTrackR, cTrackY0 + cTrackR, 180}};
    const double straights[4] = {sx, sy, sx, sy};
    const Pt starts[4] = {{cTrackX0 + cTrackR, cTrackY0},
                          {cTrackX1, cTrackY0 + cTrackR},
                          {cTrackX1 - cTrackR, cTrackY1},
                          {cTrackX0, cTrackY1 - cTrackR}};
    const Pt dirs[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    for (int i = 0; i < 4; ++i) {
        if (s <= straights[i]) {
            p = starts[i] + dirs[i] * s;
            normal = {dirs[i].y, -dirs[i].x};
            return;
        }
        s -= straights[i];
        if (s <= arc) {
            const double a = (corners[i].mA0 + s / cTrackR * 180 / cPi) * cPi / 180;
            normal = {std::cos(a), std::sin(a)};
            p = {corners[i].mCx + cTrackR * normal.x, corners[i].mCy + cTrackR * normal.y};
            return;
        }
        s -= arc;
    }
    p = starts[0];
    normal = {0, -1};
}

void TrackRect(Svg& svg, double offset, const Paint& paint) {
    svg.RoundRect(cTrackX0 - offset, cTrackY0 - offset, cTrackX1 - cTrackX0 + 2 * offset,
                  cTrackY1 - cTrackY0 + 2 * offset, cTrackR + offset, paint);
}

/// A ribboned present box on a 160 x 160 canvas.
void DrawBox(Svg& svg, Colour box, Colour ribbon, bool rainbow, bool sparkle) {
    shapes::Glow(svg, 80, 146, 62, 9, Colour::Hex(0x1d2038), 0.35);
    if (sparkle) {
        shapes::Glow(svg, 80, 88, 80, 76, Colour::Hex(0xfff2b0), 0.7);
    }
    // Body and lid.
    svg.RoundRect(28, 66, 104, 76, 8, svg.Shaded(box.Darker(0.06), 66, 142));
    svg.Rect(31, 69, 98, 8, Paint::Fill(box.Darker(0.25), 0.45));
    svg.RoundRect(20, 48, 120, 26, 7, svg.Shaded(box.Lighter(0.05), 48, 74));
    svg.RoundRect(26, 51, 108, 5, 2.5, Paint::Fill(cWhite, 0.35));
    // Ribbon bands.
    auto band = [&](double x, double y, double w, double h) {
        if (rainbow) {
            const Colour colours[] = {Colour::Hex(0xf0504a), Colour::Hex(0xf7a33a), Colour::Hex(0xf7dc4a),
                                      Colour::Hex(0x5cc96a), Colour::Hex(0x4a9cf0), Colour::Hex(0x9a6af0)};
            const bool vertical = h > w;
            for (int i = 0; i < 6; ++i) {
                if (vertical) {
                    svg.Rect(x + w * i / 6.0, y, w / 6.0 + 0.3, h, Paint::Fill(colours[i]));
                } else {
                    svg.Rect(x, y + h * i / 6.0, w, h / 6.0 + 0.3, Paint::Fill(colours[i]));
                }
            }
            svg.Rect(x, y, w, h, Paint::Line(ribbon.Outline(), 2.0));
        } else {
            svg.Rect(x, y, w, h, svg.Shaded(ribbon, y, y + h, 2.0));
        }
    };
    band(68, 74, 24, 68);
    band(66, 48, 28, 26);
    band(20, 56, 120, 11);
    // Bow: two loops, two tails and a knot.
    const Colour bow = rainbow ? Colour::Hex(0xf06ab0) : ribbon;
    svg.Path("M74 54 L60 74 L70 72 L74 80 L80 56Z", svg.Shaded(bow.Darker(0.1), 54, 80, 2.5));
    svg.Path("M86 54 L100 74 L90 72 L86 80 L80 56Z", svg.Shaded(bow.Darker(0.1), 54, 80, 2.5));
    svg.Path("M80 50 C58 10 22 18 32 42 C38 58 62 56 80 50Z", svg.Shaded(bow, 16, 56));
    svg.Path("M80 50 C102 10 138 18 128 42 C122 58 98 56 80 50Z", svg.Shaded(bow, 16, 56));
    svg.Path("M44 34 C54 28 68 38 76 48", Paint::Line(bow.Darker(0.3), 2.5));
    svg.Path("M116 34 C106 28 92 38 84 48", Paint::Line(bow.Darker(0.3), 2.5));
    svg.Path("M40 30 C44 24 52 22 58 24", Paint::Line(cWhite, 3, 0.5));
    svg.Ellipse(80, 49, 12, 10, svg.Shaded(bow.Lighter(0.1), 39, 59));
    svg.Ellipse(76, 45, 4, 2.5, Paint::Fill(cWhite, 0.6));
    if (sparkle) {
        shapes::Sparkle(svg, 30, 30, 12, Colour::Hex(0xf2c23e));
        shapes::Sparkle(svg, 138, 96, 10, Colour::Hex(0xf2c23e));
        shapes::Sparkle(svg, 126, 22, 7, Colour::Hex(0xf2c23e));
        shapes::Sparkle(svg, 22, 120, 6, Colour::Hex(0xf2c23e));
    }
}

} // namespace

std::string YardArtist::Track() {
    Svg svg(1080, 1920);
    // Paved yard floor inside the loop: game X -345..345, Y -660..525, corners clear of the curves.
    const Poly floor = geom::RoundRect(195, 435, 690, 1185, 112);
    const Colour paving = Colour::Hex(0xd9d2bf);
    svg.Shape(floor, Paint::Fill(paving, 0.5));
    const Paint seam = Paint::Fill(Colour::Hex(0xb8af98), 0.28);
    for (double x = 195 + 46; x < 885; x += 46) {
        svg.Shape(geom::ClipConvex({{x - 1, 430}, {x + 1, 430}, {x + 1, 1630}, {x - 1, 1630}}, floor), seam);
    }
    for (double y = 435 + 46; y < 1620; y += 46) {
        svg.Shape(geom::ClipConvex({{190, y - 1}, {890, y - 1}, {890, y + 1}, {190, y + 1}}, floor), seam);
    }
    svg.Shape(geom::Inset(floor, 3), Paint::Line(cWhite, 3, 0.35));

    // Gravel bed with a soft shadow and darker edges, speckled with stones.
    TrackRect(svg, 0, Paint::Line(Colour::Hex(0x1d2038), cBedWidth + 16, 0.1));
    TrackRect(svg, 0, Paint::Line(Colour::Hex(0x8f8473), cBedWidth + 6));
    TrackRect(svg, 0, Paint::Line(Colour::Hex(0xb9ad99), cBedWidth));
    TrackRect(svg, 0, Paint::Line(Colour::Hex(0xc6bba8), cBedWidth - 24));
    shapes::Random rnd(1080);
    const double length = TrackLength();
    for (int i = 0; i < 900; ++i) {
        Pt p;
        Pt n;
        TrackAt(rnd.Range(0, length), p, n);
        const Pt at = p + n * rnd.Range(-cBedWidth / 2 + 3, cBedWidth / 2 - 3);
        const bool light = rnd.Next() < 0.5;
        svg.Circle(at.x, at.y, rnd.Range(1.2, 2.6),
                   Paint::Fill(Colour::Hex(light ? 0xe0d6c4 : 0x8a7f6e), light ? 0.7 : 0.45));
    }
    // Sleepers: a dashed wide stroke lays them across the line, straights and curves alike. The dash
    // period divides the loop exactly so there is no odd gap where the path closes.
    const int sleepers = static_cast<int>(std::round(length / 24.0));
    const double period = length / sleepers;
    const Colour wood = Colour::Hex(0x9a6b45);
    TrackRect(svg, 0, Paint::Line(wood.Outline(), cSleeperLength + 4).Dashed(period * 0.5, period * 0.5));
    TrackRect(svg, 0, Paint::Line(wood, cSleeperLength).Dashed(period * 0.5 - 3, period * 0.5 + 3, -1.5));
    TrackRect(svg, 0, Paint::Line(wood.Lighter(0.25), cSleeperLength - 8).Dashed(2, period - 2, -2.5));
    // Rails: dark web, bright head, a thin highlight.
    for (double offset : {-cRailOffset, cRailOffset}) {
        TrackRect(svg, offset, Paint::Line(Colour::Hex(0x4d5260), 8));
        TrackRect(svg, offset, Paint::Line(Colour::Hex(0xaab1bd), 4.5));
        TrackRect(svg, offset, Paint::Line(Colour::Hex(0xf2f5f8), 1.5, 0.9));
    }
    return svg.Text();
}

std::string YardArtist::Rail() {
    // The rail heads alone, in white over nothing: the game lays this over the track and tints it,
    // steel at rest (the track's own head colour) and running through bright colours under boost.
    Svg svg(1080, 1920);
    for (double offset : {-cRailOffset, cRailOffset}) {
        TrackRect(svg, offset, Paint::Line(cWhite, 4.5));
    }
    return svg.Text();
}

std::string YardArtist::Zabuton() {
    Svg svg(210, 70);
    // A low platform pad seen slightly from above, with a short siding whose near rail top is at y = 43,
    // where a standing train's wheels (50 px below the slot centre, 58 px below the train centre) rest.
    shapes::Glow(svg, 105, 60, 104, 10, Colour::Hex(0x1d2038), 0.3);
    const Colour pad = Colour::Hex(0xe8dcc4);
    svg.Path("M16 16 L194 16 Q200 16 202 22 L207 50 Q208 56 202 56 L8 56 Q2 56 3 50 L8 22 Q10 16 16 16Z",
             svg.Shaded(pad, 16, 56));
    svg.Path("M3 52 L207 52 L206 60 Q205 64 199 64 L11 64 Q5 64 4 60Z", svg.Shaded(pad.Darker(0.22), 52, 64));
    svg.Path("M16 16 L194 16 Q200 16 202 22 L207 50 Q208 56 202 56 L8 56 Q2 56 3 50 L8 22 Q10 16 16 16Z",
             Paint::Line(pad.Outline(), 3));
    // Corner marks in safety yellow.
    const Paint mark = Paint::Line(Colour::Hex(0xf2b632), 3.5);
    svg.Polyline({{18, 28}, {15, 21}, {26, 21}}, mark);
    svg.Polyline({{192, 28}, {195, 21}, {184, 21}}, mark);
    // Ballast strip, sleepers, rails.
    svg.RoundRect(12, 28, 186, 20, 6, Paint::Fill(Colour::Hex(0xb8ac98)).Stroked(Colour::Hex(0x968a77), 2));
    const Colour wood = Colour::Hex(0x9a6b45);
    for (int i = 0; i < 12; ++i) {
        const double x = 20 + i * 15.5;
        // Lean the sleepers away from the middle a little: the pad is seen from slightly above.
        const double lean = (x - 105) * 0.04;
        svg.Path(Cat("M", x - 3 + lean, " 29 L", x + 3 + lean, " 29 L", x + 4, " 47 L", x - 4, " 47Z"),
                 Paint::Fill(wood).Stroked(wood.Outline(), 1.5));
    }
    for (double y : {34.0, 43.0}) {
        svg.RoundRect(10, y - 2.5, 190, 5, 2.5, Paint::Fill(Colour::Hex(0x4d5260)));
        svg.RoundRect(10, y - 2.5, 190, 2.2, 1.1, Paint::Fill(Colour::Hex(0xc9ced6)));
    }
    // Buffer stops at both ends.
    for (double x : {6.0, 194.0}) {
        svg.RoundRect(x, 26, 10, 22, 3, svg.Shaded(Colour::Hex(0xe0453a), 26, 48, 2));
        svg.Rect(x + 1.5, 33, 7, 4, Paint::Fill(cWhite));
    }
    return svg.Text();
}

std::string YardArtist::StartArea() {
    Svg svg(300, 150);
    const Colour glow = Colour::Hex(0xffc247);
    shapes::Glow(svg, 150, 75, 150, 74, glow, 0.55);
    // Platforms above and below the track, with yellow tactile strips along their edges.
    const Colour slab = Colour::Hex(0xeee4cf);
    for (double y : {6.0, 112.0}) {
        svg.RoundRect(16, y, 268, 32, 9, svg.Shaded(slab, y, y + 32));
        const double edge = y < 50 ? y + 24 : y + 2;
        svg.RoundRect(24, edge, 252, 6, 3, Paint::Fill(Colour::Hex(0xf2b632)));
        for (double x = 30; x < 272; x += 10) {
            svg.Circle(x, edge + 3, 1.3, Paint::Fill(Colour::Hex(0xc98a1e)));
        }
    }
    // The glowing pad over the track.
    svg.RoundRect(20, 40, 260, 70, 18, Paint::Fill(glow, 0.28));
    svg.RoundRect(20, 40, 260, 70, 18, Paint::Line(Colour::Hex(0xfff2c0), 4, 0.95));
    svg.RoundRect(26, 46, 248, 58, 14, Paint::Line(glow, 2, 0.8));
    // Chevrons from both sides pointing in to the middle: put the train here.
    const Colour chevron = Colour::Hex(0xfff7dc);
    for (int side = -1; side <= 1; side += 2) {
        for (int i = 0; i < 3; ++i) {
            const double x = 150 + side * (104 - i * 24);
            const double tip = x - side * 12;
            const double opacity = 0.45 + 0.25 * i;
            svg.Polyline({{x, 58}, {tip, 75}, {x, 92}}, Paint::Line(Colour::Hex(0xe08a1e), 10, opacity * 0.6));
            svg.Polyline({{x, 58}, {tip, 75}, {x, 92}}, Paint::Line(chevron, 6, opacity + 0.1));
        }
    }
    // Corner brackets of the drop target.
    const Paint bracket = Paint::Line(cWhite, 4);
    svg.Polyline({{118, 50}, {110, 50}, {110, 58}}, bracket);
    svg.Polyline({{182, 50}, {190, 50}, {190, 58}}, bracket);
    svg.Polyline({{118, 100}, {110, 100}, {110, 92}}, bracket);
    svg.Polyline({{182, 100}, {190, 100}, {190, 92}}, bracket);
    shapes::Sparkle(svg, 150, 75, 10, glow);
    return svg.Text();
}

std::string YardArtist::Trash() {
    Svg svg(160, 160);
    const Colour green = Colour::Hex(0x3fa36b);
    shapes::Glow(svg, 80, 146, 64, 9, Colour::Hex(0x1d2038), 0.35);
    // Wheels.
    for (double x : {40.0, 120.0}) {
        svg.Circle(x, 138, 10, svg.Shaded(Colour::Hex(0x474c5a), 128, 148, 2.5));
        svg.Circle(x, 138, 4, Paint::Fill(Colour::Hex(0xaab1bd)));
    }
    // Bin body, wider at the top, with a rim and side ribs.
    svg.Path("M24 58 L136 58 L126 134 Q125 140 119 140 L41 140 Q35 140 34 134Z", svg.Shaded(green, 58, 140));
    for (double x : {46.0, 114.0}) {
        svg.Path(Cat("M", x, " 66 L", x + (x < 80 ? 3 : -3), " 130"), Paint::Line(green.Darker(0.25), 4));
    }
    svg.RoundRect(18, 54, 124, 14, 6, svg.Shaded(green.Darker(0.12), 54, 68));
    // Lid tipped open a little, with its handle.
    svg.BeginGroup("rotate(-10 22 52)");
    svg.RoundRect(16, 36, 128, 16, 7, svg.Shaded(green.Lighter(0.1), 36, 52));
    svg.RoundRect(66, 28, 28, 10, 5, svg.Shaded(Colour::Hex(0x2f7d52), 28, 38, 2.5));
    svg.RoundRect(22, 39, 116, 3.5, 1.7, Paint::Fill(cWhite, 0.4));
    svg.EndGroup();
    // Recycling mark: three arrows chasing round a triangle.
    const Colour mark = Colour::Hex(0xf4fbf6);
    for (int i = 0; i < 3; ++i) {
        svg.BeginGroup(Cat("rotate(", i * 120.0, " 80 98)"));
        svg.Path("M66 110 L94 110", Paint::Line(mark, 7));
        svg.Path("M92 102 L102 110 L92 118Z", Paint::Fill(mark).Stroked(mark, 2));
        svg.EndGroup();
    }
    svg.Path("M28 62 L132 62", Paint::Line(cWhite, 2.5, 0.35));
    return svg.Text();
}

std::string YardArtist::Arrow(bool lit) {
    Svg svg(48, 40);
    const char* chevron = "M24 5 L43 24 Q45 26 43 28 L38 33 Q36 35 34 33 L24 23 L14 33 Q12 35 10 33 L5 28 Q3 26 5 24Z";
    if (lit) {
        shapes::Glow(svg, 24, 22, 24, 20, Colour::Hex(0xffc247), 0.85);
        svg.Path(chevron,
                 Paint::Fill(svg.Linear(0, 5, 0, 35, {{0.0, Colour::Hex(0xfff27a)}, {1.0, Colour::Hex(0xff9a1f)}}))
                     .Stroked(Colour::Hex(0xc4620e), 2.5));
        svg.Path("M24 9 L36 21", Paint::Line(cWhite, 2.5, 0.8));
    } else {
        svg.Path(chevron, Paint::Fill(svg.TopLit(Colour::Hex(0x7d8aa3), 5, 35)).Stroked(Colour::Hex(0x4f5a70), 2.5));
        svg.BeginGroup("", 0.6);
        svg.Path("M24 9 L36 21", Paint::Line(Colour::Hex(0xb8c2d6), 2));
        svg.EndGroup();
    }
    return svg.Text();
}

std::string YardArtist::TrainShadow() {
    // A soft oval of the yard's deep navy, darkest under the wheels and fading out at its rim,
    // so that a lifted train seems to hover over the ground.
    Svg svg(220, 80);
    const Colour shade = Colour::Hex(0x1d2b53);
    svg.BeginGroup("translate(110 40) scale(1 0.32)");
    svg.Circle(0, 0, 104,
               Paint::Fill(svg.Radial(0, 0, 104,
                                      {{0.0, shade, 0.55}, {0.5, shade, 0.4}, {0.8, shade, 0.14}, {1.0, shade, 0.0}})));
    svg.EndGroup();
    return svg.Text();
}

std::string YardArtist::TrainOut() {
    // On the trains' own 200 x 140 canvas, where a standing train's body sits: a bold dashed
    // outline of its place (white with a navy rim, so it reads on every background), a faint
    // fill, and a round sign with a piece of track and an arrow leaving along it.
    Svg svg(200, 140);
    const Colour navy = Colour::Hex(0x1d2b53);
    svg.RoundRect(14, 30, 172, 84, 18, Paint::Fill(cWhite, 0.16));
    svg.RoundRect(14, 30, 172, 84, 18, Paint::Line(navy, 9, 0.55).Dashed(16, 9));
    svg.RoundRect(14, 30, 172, 84, 18, Paint::Line(cWhite, 5).Dashed(16, 9));
    // The sign: a navy disc with a white rim.
    svg.Circle(100, 72, 30, Paint::Fill(navy, 0.85).Stroked(cWhite, 4));
    // Two rails and three sleepers across them.
    const Paint sleeper = Paint::Line(Colour::Hex(0xc9a27a), 4);
    for (double x : {84.0, 100.0, 116.0}) {
        svg.Line(x, 62, x, 90, sleeper);
    }
    svg.Line(76, 67, 124, 67, Paint::Line(Colour::Hex(0xe8edf3), 3.5));
    svg.Line(76, 85, 124, 85, Paint::Line(Colour::Hex(0xe8edf3), 3.5));
    // The arrow: out along the track.
    svg.Path("M90 54 L112 54 L112 48 L124 58 L112 68 L112 62 L90 62Z",
             Paint::Fill(Colour::Hex(0xffd23f)).Stroked(Colour::Hex(0x8a5a00), 1.5));
    return svg.Text();
}

std::string YardArtist::Box(int style) {
    Svg svg(160, 160);
    switch (style) {
    case 0:
        DrawBox(svg, Colour::Hex(0xd1a064), Colour::Hex(0xe0443a), false, false);
        break;
    case 1:
        DrawBox(svg, Colour::Hex(0x3d7be0), Colour::Hex(0xf2c23e), false, false);
        break;
    default:
        DrawBox(svg, Colour::Hex(0xf2c23e), Colour::Hex(0xf06ab0), true, true);
        break;
    }
    return svg.Text();
}

void YardArtist::WriteAll(ArtWriter& writer) {
    writer.Write("sprites/track.svg", Track());
    writer.Write("sprites/track_rail.svg", Rail());
    writer.Write("sprites/zabuton.svg", Zabuton());
    writer.Write("sprites/start_area.svg", StartArea());
    writer.Write("sprites/trash.svg", Trash());
    writer.Write("sprites/icon_arrow_on.svg", Arrow(true));
    writer.Write("sprites/icon_arrow_off.svg", Arrow(false));
    writer.Write("sprites/train/train_shadow.svg", TrainShadow());
    writer.Write("sprites/train/train_out.svg", TrainOut());
    writer.Write("sprites/train/train_box.svg", Box(0));
    writer.Write("sprites/train/train_box_shop.svg", Box(1));
    writer.Write("sprites/train/train_box_bonus.svg", Box(2));
    writer.Write("sprites/bonus/train_box_bonus.svg", Box(2));
}

} // namespace artgen
