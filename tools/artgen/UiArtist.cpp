/*
 * Builds the user interface pictures in code: plates, buttons, notices, the window panel, the logo
 * plaque and the title scene. Each drawing method opens an Svg of a fixed size, paints shapes onto
 * it from back to front and returns the document as text, and WriteAll hands those texts to the
 * writer under their sprite paths. The methods keep no state between them, so they may run in any
 * order. Inside a method the order of the calls matters, because later shapes cover earlier ones.
 * Coordinates are literal pixels of each picture's own canvas, so resizing a canvas means
 * reworking the numbers drawn on it.
 */
#include "UiArtist.h"

#include "Palette.h"
#include "Shapes.h"
#include "Svg.h"
#include "Text.h"

#include <cmath>

namespace artgen {

namespace {

// Feeds only the window header's gradient. The plates and notices carry their own darker 0x1b2444,
// so a change here does not reach them.
const Colour cNavy = Colour::Hex(0x2b3a6b);

/// A railway wheel with spokes, used as an emblem.
void WheelEmblem(Svg& svg, double cx, double cy, double r, Colour metal) {
    // The full disc becomes a rim once the darker disc of 0.74 r covers its middle: with r = 44 a
    // ring about 11 px wide stays visible.
    svg.Circle(cx, cy, r, svg.Shaded(metal, cy - r, cy + r, 4, 1.3));
    svg.Circle(cx, cy, r * 0.74, Paint::Fill(metal.Darker(0.25)));
    // Eight spokes 45 degrees apart, each from the centre to the inner edge of the rim at 0.74 r.
    for (int i = 0; i < 8; ++i) {
        const double a = i * cPi / 4;
        svg.Line(cx, cy, cx + std::cos(a) * r * 0.74, cy + std::sin(a) * r * 0.74,
                 Paint::Line(metal.Lighter(0.2), r * 0.12));
    }
    // The hub comes last to hide the point where the spokes meet.
    svg.Circle(cx, cy, r * 0.26, svg.Shaded(metal.Lighter(0.15), cy - r * 0.26, cy + r * 0.26, 2.5));
}

} // namespace

std::string UiArtist::LabelPlate() {
    Svg svg(120, 48);
    // The 2 px inset leaves room for the outline: half of its 2.5 px width falls outside the
    // shape, ending 0.75 px from the canvas edge.
    svg.RoundRect(2, 2, 116, 44, 20, Paint::Fill(Colour::Hex(0x1b2444), 0.78));
    svg.RoundRect(2, 2, 116, 44, 20, Paint::Line(Colour::Hex(0xcfdaf5), 2.5, 0.9));
    svg.RoundRect(12, 6, 96, 10, 5, Paint::Fill(cWhite, 0.1));
    return svg.Text();
}

std::string UiArtist::ButtonStart() {
    Svg svg(560, 170);
    // The same three oranges are repeated in ButtonVideo, so a re-colour of the pair has to touch
    // both.
    shapes::GlossyButton(svg, 560, 170, Colour::Hex(0xffb347), Colour::Hex(0xff7a1a), Colour::Hex(0xc8560f));
    shapes::Sparkle(svg, 500, 34, 12, Colour::Hex(0xfff2b0));
    return svg.Text();
}

std::string UiArtist::Button(eButtonTint tint) {
    Svg svg(360, 120);
    // A tint without a case here gives an empty 360 x 120 picture, so a new one needs its own case
    // as well as its own line in WriteAll.
    switch (tint) {
    case eButtonTint::RED:
        shapes::GlossyButton(svg, 360, 120, Colour::Hex(0xff7a6e), Colour::Hex(0xe2443a), Colour::Hex(0xa82d26));
        break;
    case eButtonTint::GREEN:
        shapes::GlossyButton(svg, 360, 120, Colour::Hex(0x86e07a), Colour::Hex(0x3bb04e), Colour::Hex(0x23813a));
        break;
    case eButtonTint::BLUE:
        shapes::GlossyButton(svg, 360, 120, Colour::Hex(0x6fb6ff), Colour::Hex(0x2f7ae0), Colour::Hex(0x1f55a8));
        break;
    }
    return svg.Text();
}

std::string UiArtist::ButtonClose() {
    Svg svg(100, 100);
    const Colour lip = Colour::Hex(0xa82d26);
    // The lip has the radius of the face but sits 5 px lower, so a dark crescent shows below and
    // gives the button thickness. With its outline it ends at 54 + 44 + 2 = 100, exactly the
    // canvas height, and cannot move further down without being cut.
    svg.Circle(50, 54, 44, Paint::Fill(lip).Stroked(lip.Outline(), 4));
    svg.Circle(50, 49, 44,
               Paint::Fill(svg.Linear(0, 5, 0, 93, {{0.0, Colour::Hex(0xff7a6e)}, {1.0, Colour::Hex(0xe2443a)}}))
                   .Stroked(lip.Outline(), 4));
    svg.Ellipse(50, 28, 28, 14, Paint::Fill(svg.Linear(0, 14, 0, 42, {{0.0, cWhite, 0.55}, {1.0, cWhite, 0.08}})));
    // The X: two crossed bars, outlined first so the crossing stays clean.
    for (double angle : {45.0, -45.0}) {
        // Both bars are centred on the pivot (50, 49), which is also the centre of the face, so
        // turning them keeps the crossing in the middle. The dark bars are 4 px longer and thicker
        // than the white ones, which leaves a 2 px edge all round.
        svg.BeginGroup(Cat("rotate(", angle, " 50 49)"));
        svg.RoundRect(20, 40, 60, 18, 9, Paint::Fill(Colour::Hex(0xb83229)));
        svg.EndGroup();
    }
    for (double angle : {45.0, -45.0}) {
        svg.BeginGroup(Cat("rotate(", angle, " 50 49)"));
        svg.RoundRect(22, 42, 56, 14, 7, Paint::Fill(cWhite));
        svg.EndGroup();
    }
    return svg.Text();
}

std::string UiArtist::ButtonVideo(bool japanese) {
    Svg svg(360, 120);
    shapes::GlossyButton(svg, 360, 120, Colour::Hex(0xffb347), Colour::Hex(0xff7a1a), Colour::Hex(0xc8560f));
    // The play sign: a white disc with an orange triangle.
    const double r = japanese ? 34 : 29;
    // The flag changes only the disc's radius and centre. The left edge hardly moves (58 - 34 = 24
    // against 52 - 29 = 23), so the larger disc takes its extra room on the right, up to x = 92
    // instead of 81.
    const double cx = japanese ? 58 : 52;
    const double cy = 54;
    svg.Circle(cx, cy + 3, r, Paint::Fill(Colour::Hex(0xc8560f), 0.6));
    svg.Circle(cx, cy, r, Paint::Fill(cWhite).Stroked(Colour::Hex(0xc8560f), 3));
    // The triangle reaches further right (0.55 r) than left (0.32 r) because its weight lies near
    // the upright side. This puts its centroid within 0.03 r of the disc's centre, so it looks
    // centred.
    svg.Shape({{cx - r * 0.32, cy - r * 0.5}, {cx + r * 0.55, cy}, {cx - r * 0.32, cy + r * 0.5}},
              Paint::Fill(svg.Linear(0, cy - r * 0.5, 0, cy + r * 0.5,
                                     {{0.0, Colour::Hex(0xff9a2a)}, {1.0, Colour::Hex(0xe2561a)}})));
    // A gold token in the top right corner with an "x2" drawn as strokes: a cross and a 2.
    const double tx = 328;
    const double ty = 22;
    svg.Circle(tx, ty + 2, 19, Paint::Fill(Colour::Hex(0x9a6414), 0.5));
    svg.Circle(tx, ty, 19, svg.Shaded(cGold, ty - 19, ty + 19, 2.5, 1.3));
    const Paint ink = Paint::Line(Colour::Hex(0x7a3a00), 3.2);
    // The cross spans tx - 12 to tx - 3 and the 2 spans tx + 1 to tx + 13, which keeps the pair
    // about centred on the token.
    svg.Line(tx - 12, ty - 5, tx - 3, ty + 6, ink);
    svg.Line(tx - 3, ty - 5, tx - 12, ty + 6, ink);
    svg.Path(Cat("M", tx + 1, " ", ty - 4, " Q", tx + 6, " ", ty - 11, " ", tx + 11, " ", ty - 5, " Q", tx + 13, " ",
                 ty - 1, " ", tx + 1, " ", ty + 7, " L", tx + 13, " ", ty + 7),
             ink);
    return svg.Text();
}

std::string UiArtist::ButtonShare() {
    Svg svg(120, 120);
    // The close button's make at 120 px, in the blue of button_blue.
    const Colour lip = Colour::Hex(0x1f55a8);
    // The lip is 6 px below the face here, and its outline again ends on the canvas edge: 65 + 53
    // + 2 = 120.
    svg.Circle(60, 65, 53, Paint::Fill(lip).Stroked(lip.Outline(), 4));
    svg.Circle(60, 59, 53,
               Paint::Fill(svg.Linear(0, 6, 0, 112, {{0.0, Colour::Hex(0x6fb6ff)}, {1.0, Colour::Hex(0x2f7ae0)}}))
                   .Stroked(lip.Outline(), 4));
    svg.Ellipse(60, 34, 34, 17, Paint::Fill(svg.Linear(0, 17, 0, 51, {{0.0, cWhite, 0.55}, {1.0, cWhite, 0.08}})));
    // The sign: a dot on the left joined to two on the right, each edged in the button's deep blue.
    const Pt dots[] = {{40, 61}, {78, 40}, {78, 82}};
    const Colour edge = Colour::Hex(0x1d4f9e);
    // Both lines are drawn in the dark paint before either is drawn in white. Finishing one line
    // at a time would let the second line's dark edge cut across the first where they meet. The
    // widths 13 and 7 leave 3 px of edge on each side.
    for (const Paint& paint : {Paint::Line(edge, 13), Paint::Line(cWhite, 7)}) {
        svg.Line(dots[0].x, dots[0].y, dots[1].x, dots[1].y, paint);
        svg.Line(dots[0].x, dots[0].y, dots[2].x, dots[2].y, paint);
    }
    // The dots follow the lines to cover their ends, with a 3 px edge that matches.
    for (const Pt& dot : dots) {
        svg.Circle(dot.x, dot.y, 12.5, Paint::Fill(cWhite).Stroked(edge, 3));
    }
    return svg.Text();
}

namespace {

/// The note plate of a share: a navy band with a round badge in its left end, clear of the centred text.
void SharePlate(Svg& svg, Colour badge) {
    // The numbers assume a canvas of 820 x 150 with a 4 px margin, so each caller has to open its
    // Svg at that size.
    svg.RoundRect(4, 4, 812, 142, 60, Paint::Fill(Colour::Hex(0x1b2444), 0.86).Stroked(Colour::Hex(0xcfdaf5), 4));
    svg.RoundRect(22, 14, 776, 44, 22,
                  Paint::Fill(svg.Linear(0, 14, 0, 58, {{0.0, cWhite, 0.22}, {1.0, cWhite, 0.02}})));
    // The callers draw their signs around this centre, (75, 75), so moving the badge means moving
    // the tick and the exclamation mark too. The gradient's 31 to 119 is the circle's own top and
    // bottom.
    svg.Circle(
        75, 75, 44,
        Paint::Fill(svg.Linear(0, 31, 0, 119, {{0.0, badge.Lighter(0.3)}, {1.0, badge}})).Stroked(badge.Outline(), 4));
}

} // namespace

std::string UiArtist::ShareNotice() {
    Svg svg(820, 150);
    SharePlate(svg, Colour::Hex(0x3cc26a));
    svg.Path("M53 76 L69 92 L98 60", Paint::Line(cWhite, 11));
    return svg.Text();
}

std::string UiArtist::ShareFailedNotice() {
    Svg svg(820, 150);
    SharePlate(svg, Colour::Hex(0xe0483e));
    // Bar and dot share the badge's x = 75. The dot spans y = 94 to 108, which keeps it apart from
    // the bar ending at 84.
    svg.Line(75, 50, 75, 84, Paint::Line(cWhite, 12));
    svg.Circle(75, 101, 7, Paint::Fill(cWhite));
    return svg.Text();
}

std::string UiArtist::Toast() {
    // The share notices' navy pill without their badge: a line of text on it says why a tap did
    // nothing.
    Svg svg(720, 100);
    // The radius of 46 is half the height of 92, so the ends are full half circles, rounder than
    // those of the share plate.
    svg.RoundRect(4, 4, 712, 92, 46, Paint::Fill(Colour::Hex(0x1b2444), 0.88).Stroked(Colour::Hex(0xcfdaf5), 4));
    svg.RoundRect(22, 12, 676, 30, 15,
                  Paint::Fill(svg.Linear(0, 12, 0, 42, {{0.0, cWhite, 0.22}, {1.0, cWhite, 0.02}})));
    return svg.Text();
}

std::string UiArtist::Veil() {
    Svg svg(16, 16);
    // One flat colour looks the same at any scale, so 16 x 16 is enough. No opacity is set here; a
    // see-through veil depends on how the sprite is drawn.
    svg.Rect(0, 0, 16, 16, Paint::Fill(Colour::Hex(0x000000)));
    return svg.Text();
}

std::string UiArtist::WindowPanel() {
    Svg svg(900, 1000);
    const Colour cream = Colour::Hex(0xfff6e4);
    const Colour rim = Colour::Hex(0xc9ad82);
    // The gradient starts at y = 140, where the header band ends, so its whole range falls on the
    // visible part of the panel.
    svg.RoundRect(4, 4, 892, 992, 40,
                  Paint::Fill(svg.Linear(0, 140, 0, 996, {{0.0, cream}, {1.0, Colour::Hex(0xf8ead0)}})));
    // Navy header band, 140 tall, following the rounded top corners.
    svg.Path("M44 4 H856 A40 40 0 0 1 896 44 V140 H4 V44 A40 40 0 0 1 44 4Z",
             Paint::Fill(svg.Linear(0, 4, 0, 140, {{0.0, cNavy.Lighter(0.18)}, {1.0, cNavy.Darker(0.1)}})));
    svg.Path("M48 14 H852 A30 30 0 0 1 882 44 V60 H18 V44 A30 30 0 0 1 48 14Z", Paint::Fill(cWhite, 0.1));
    // The gold strip straddles the header's lower edge at y = 140 and hides the seam. The darker
    // strip directly below it, from 144 to 147, gives it a shaded underside.
    svg.Rect(4, 136, 892, 8, Paint::Fill(cGold));
    svg.Rect(4, 144, 892, 3, Paint::Fill(Colour::Hex(0xc98a1e)));
    // Inner content area.
    svg.RoundRect(36, 176, 828, 788, 26, Paint::Fill(Colour::Hex(0xfffcf5)).Stroked(Colour::Hex(0xeddcbc), 3));
    // The rim is stroked after the header and the gold strips, because they run right out to x = 4
    // and x = 896 and would otherwise cover its inner half.
    svg.RoundRect(4, 4, 892, 992, 40, Paint::Line(rim, 6));
    // Rivets in the header corners.
    for (double x : {40.0, 860.0}) {
        svg.Circle(x, 100, 8, svg.Shaded(cGold, 92, 108, 2));
    }
    return svg.Text();
}

std::string UiArtist::LogoBase() {
    Svg svg(900, 360);
    const Colour red = Colour::Hex(0xe0483c);
    // Ribbon tails folding behind the plaque.
    svg.Path("M130 150 L18 160 L62 222 L18 288 L140 282Z", svg.Shaded(red.Darker(0.1), 150, 290));
    // Mirror image of the left tail: each x is 900 minus its partner, for example 62 becomes 838.
    // A change to one side has to be repeated on the other.
    svg.Path("M770 150 L882 160 L838 222 L882 288 L760 282Z", svg.Shaded(red.Darker(0.1), 150, 290));
    svg.Path("M100 262 L140 282 L140 250Z", Paint::Fill(red.Darker(0.45)));
    svg.Path("M800 262 L760 282 L760 250Z", Paint::Fill(red.Darker(0.45)));
    // Track running under the plaque.
    svg.RoundRect(60, 300, 780, 34, 10, Paint::Fill(Colour::Hex(0xb9ad99)).Stroked(Colour::Hex(0x8f8473), 3));
    // Gives 27 sleepers, the last from x = 806 to 818, inside the bed that ends at 840.
    for (double x = 78; x < 830; x += 28) {
        svg.RoundRect(x, 302, 12, 30, 2, Paint::Fill(Colour::Hex(0x9a6b45)).Stroked(Colour::Hex(0x6e4a2f), 1.5));
    }
    // Each rail is a dark bar with a thin light strip along its top edge, laid over the sleepers.
    for (double y : {310.0, 324.0}) {
        svg.RoundRect(58, y - 3, 784, 6, 3, Paint::Fill(Colour::Hex(0x4d5260)));
        svg.RoundRect(58, y - 3, 784, 2.5, 1.2, Paint::Fill(Colour::Hex(0xe4e8ee)));
    }
    // The plaque: gold rim, deep navy middle left plain for the name.
    svg.RoundRect(86, 70, 728, 226, 64,
                  Paint::Fill(svg.Linear(0, 70, 0, 296,
                                         {{0.0, Colour::Hex(0xffe38a)}, {0.5, cGold}, {1.0, Colour::Hex(0xc98a1e)}}))
                      .Stroked(Colour::Hex(0x9a6414), 4));
    // Inset by 18 px on every side of the gold shape, which is what leaves the rim visible.
    svg.RoundRect(104, 88, 692, 190, 50,
                  Paint::Fill(svg.Linear(0, 88, 0, 278, {{0.0, Colour::Hex(0x3d57a8)}, {1.0, Colour::Hex(0x22306a)}}))
                      .Stroked(Colour::Hex(0x1a2350), 3));
    svg.RoundRect(130, 96, 640, 40, 20, Paint::Fill(cWhite, 0.12));
    // Crest on top: a golden wheel flanked by stars.
    WheelEmblem(svg, 450, 52, 44, cGold);
    // The stars stand 100 px to either side of the wheel's centre at x = 450. The wheel reaches
    // down to y = 96, over the plaque's top edge at 70, so the crest has to follow the plaque.
    svg.Shape(shapes::Star(350, 50, 20, 9), svg.Shaded(cGold, 30, 70, 3));
    svg.Shape(shapes::Star(550, 50, 20, 9), svg.Shaded(cGold, 30, 70, 3));
    shapes::Sparkle(svg, 118, 84, 16, Colour::Hex(0xfff2b0));
    shapes::Sparkle(svg, 790, 272, 12, Colour::Hex(0xfff2b0));
    return svg.Text();
}

std::string UiArtist::TitleBackground() {
    Svg svg(1080, 1920);
    // The sky's last colour is reached at y = 1300, since the hills cover everything further down.
    svg.Rect(0, 0, 1080, 1920,
             Paint::Fill(svg.Linear(
                 0, 0, 0, 1300,
                 {{0.0, Colour::Hex(0x5fb4ee)}, {0.6, Colour::Hex(0xbfe4f7)}, {1.0, Colour::Hex(0xffe2b8)}})));
    shapes::Glow(svg, 760, 980, 420, 300, Colour::Hex(0xfff0c0), 0.8);
    svg.Circle(760, 980, 70, Paint::Fill(Colour::Hex(0xfff6d0), 0.95));
    // Clouds.
    auto cloud = [&svg](double x, double y, double s) {
        // Offsets and radii all scale with s, so a cloud keeps its shape: at s = 1.2 this base is
        // 216 px wide. The bluish ellipse goes first and shows as shade under the middle, reaching
        // y + 32 s where the white stops at y + 26 s.
        svg.Ellipse(x, y + 8 * s, 90 * s, 24 * s, Paint::Fill(Colour::Hex(0xe3eef8)));
        svg.Circle(x - 40 * s, y, 32 * s, Paint::Fill(cWhite));
        svg.Circle(x + 8 * s, y - 18 * s, 44 * s, Paint::Fill(cWhite));
        svg.Circle(x + 52 * s, y, 30 * s, Paint::Fill(cWhite));
        svg.Ellipse(x, y + 6 * s, 86 * s, 20 * s, Paint::Fill(cWhite));
    };
    cloud(220, 240, 1.2);
    cloud(860, 420, 0.9);
    cloud(160, 760, 0.8);
    cloud(960, 820, 0.6);
    // Far mountains.
    svg.Path("M-20 1180 L120 1040 L220 1110 L360 960 L500 1100 L620 1010 L780 1130 L900 1020 L1100 1150 L1100 1300 "
             "L-20 1300Z",
             Paint::Fill(Colour::Hex(0xa9c6e0)));
    // The snow caps start at the exact peaks of the mountain path, (360, 960) and (900, 1020), so
    // a moved peak needs its cap moved with it.
    svg.Path("M360 960 L400 1000 L380 1010 L350 998 L330 1000Z", Paint::Fill(cWhite, 0.9));
    svg.Path("M900 1020 L930 1048 L905 1052 L880 1044Z", Paint::Fill(cWhite, 0.9));
    // Rolling hills and a river valley.
    svg.Path("M-20 1250 Q200 1150 420 1230 T860 1210 T1100 1230 L1100 1920 L-20 1920Z",
             Paint::Fill(Colour::Hex(0x8ccb7e)));
    svg.Path("M-20 1330 Q260 1270 540 1320 T1100 1310 L1100 1920 L-20 1920Z", Paint::Fill(Colour::Hex(0x74bd6c)));
    // The river path runs to the bottom of the canvas, but the meadows painted later hide its
    // lower part.
    svg.Path("M420 1920 Q520 1600 560 1420 Q580 1360 640 1330 L700 1330 Q640 1380 640 1440 Q620 1640 700 1920Z",
             Paint::Fill(svg.Linear(0, 1330, 0, 1920, {{0.0, Colour::Hex(0xbfe6f5)}, {1.0, Colour::Hex(0x7cc4ea)}})));
    // Stone viaduct with arches crossing the valley, and a small train far away on it.
    const Colour stone = Colour::Hex(0xd9b98f);
    // Top of the bridge. The slab, arches, track and train are all placed relative to it and move
    // together; the hills and the river do not.
    const double deck = 1240;
    svg.Rect(-10, deck, 1100, 26, svg.Shaded(stone, deck, deck + 26, 3));
    // Nine arches of 130 px reach from x = -10 to 1160. Eight would stop at 1030, short of the
    // canvas edge at 1080.
    for (int i = 0; i < 9; ++i) {
        const double x = -10 + i * 130;
        // The opening runs from x + 22 to x + 108, which is 86 px or twice the arc's radius of 43,
        // so it is a true half circle with its crown at deck + 49. The 22 px legs of neighbouring
        // arches join into 44 px piers. Starting at deck + 24 overlaps the 26 px slab by 2 px and
        // leaves no gap.
        svg.Path(Cat("M", x, " ", deck + 24, " L", x + 130, " ", deck + 24, " L", x + 130, " ", deck + 150, " L",
                     x + 108, " ", deck + 150, " L", x + 108, " ", deck + 92, " A43 43 0 0 0 ", x + 22, " ", deck + 92,
                     " L", x + 22, " ", deck + 150, " L", x, " ", deck + 150, "Z"),
                 svg.Shaded(stone.Darker(0.05), deck + 24, deck + 150, 3));
    }
    svg.Rect(-10, deck - 6, 1100, 8, Paint::Fill(Colour::Hex(0x6f6a64)));
    // The distant train: engine and three coaches in dark blue with lit windows.
    const Colour train = Colour::Hex(0x3d4d7a);
    // The engine's bottom is at deck - 30 + 24 = deck - 6, the top of the track strip; the coaches
    // end at the same height.
    svg.RoundRect(300, deck - 30, 58, 24, 10, Paint::Fill(train));
    // Coaches follow to the left at x = 226, 152 and 78. A pitch of 74 for 70 px bodies leaves 4
    // px gaps, the same as between the first coach and the engine.
    for (int i = 0; i < 3; ++i) {
        svg.RoundRect(226 - i * 74, deck - 28, 70, 22, 5, Paint::Fill(train));
        for (int w = 0; w < 4; ++w) {
            svg.Rect(234 - i * 74 + w * 15, deck - 24, 9, 7, Paint::Fill(Colour::Hex(0xffe9a8)));
        }
    }
    svg.Rect(340, deck - 42, 8, 14, Paint::Fill(train));
    // The puffs shrink and fade to the left of the chimney, so the train seems to move right.
    svg.Circle(330, deck - 58, 12, Paint::Fill(cWhite, 0.8));
    svg.Circle(312, deck - 72, 9, Paint::Fill(cWhite, 0.6));
    svg.Circle(296, deck - 82, 6, Paint::Fill(cWhite, 0.4));
    // Foreground meadow with trees and flowers.
    svg.Path("M-20 1560 Q300 1480 600 1560 T1100 1540 L1100 1920 L-20 1920Z", Paint::Fill(Colour::Hex(0x62b05e)));
    svg.Path("M-20 1720 Q360 1640 700 1720 T1100 1700 L1100 1920 L-20 1920Z", Paint::Fill(Colour::Hex(0x55a455)));
    // Trees and flowers take their numbers from this one generator in turn, two for each. Another
    // tree or an extra draw shifts the numbers that the flowers after it receive.
    shapes::Random rnd(7);
    for (int i = 0; i < 6; ++i) {
        // Neighbouring trees stay at least 190 - 60 = 130 px apart, more than the 80 px width of a
        // crown, so crowns do not overlap.
        const double x = 60 + i * 190 + rnd.Range(-30, 30);
        const double y = 1600 + rnd.Range(-20, 30);
        svg.RoundRect(x - 7, y - 10, 14, 40, 5, svg.Shaded(Colour::Hex(0x8a5a3a), y - 10, y + 30, 2.5));
        svg.Circle(x, y - 36, 40, svg.Shaded(Colour::Hex(0x4f9e5a), y - 76, y + 4, 3));
        svg.Circle(x - 12, y - 50, 13, Paint::Fill(Colour::Hex(0x7cc47a), 0.8));
    }
    const Colour petals[] = {Colour::Hex(0xff8fb0), Colour::Hex(0xffffff), Colour::Hex(0xffd84a)};
    for (int i = 0; i < 40; ++i) {
        const double x = rnd.Range(10, 1070);
        const double y = rnd.Range(1760, 1900);
        for (int p = 0; p < 5; ++p) {
            // 1.2566 is a fifth of a full turn in radians, which spaces the five petals evenly.
            const double a = p * 1.2566;
            // Petal colours go round by flower, not by petal, so each flower has a single colour.
            svg.Circle(x + std::cos(a) * 5, y + std::sin(a) * 5, 4, Paint::Fill(petals[i % 3]));
        }
        svg.Circle(x, y, 3, Paint::Fill(Colour::Hex(0xf7a21e)));
    }
    return svg.Text();
}

void UiArtist::WriteAll(ArtWriter& writer) {
    writer.Write("sprites/ui/label_plate.svg", LabelPlate());
    writer.Write("sprites/ui/button_start.svg", ButtonStart());
    writer.Write("sprites/ui/window_panel.svg", WindowPanel());
    writer.Write("sprites/ui/button_blue.svg", Button(eButtonTint::BLUE));
    writer.Write("sprites/ui/button_red.svg", Button(eButtonTint::RED));
    writer.Write("sprites/ui/button_green.svg", Button(eButtonTint::GREEN));
    writer.Write("sprites/ui/button_close.svg", ButtonClose());
    writer.Write("sprites/ui/button_share.svg", ButtonShare());
    writer.Write("sprites/ui/share_notice.svg", ShareNotice());
    writer.Write("sprites/ui/share_failed.svg", ShareFailedNotice());
    // Both versions of the video button go directly under sprites/, unlike the other buttons in
    // sprites/ui/.
    writer.Write("sprites/ui_buttonKoukoku.svg", ButtonVideo(true));
    writer.Write("sprites/movie_eng.svg", ButtonVideo(false));
    writer.Write("sprites/ui/veil.svg", Veil());
    writer.Write("sprites/ui/toast.svg", Toast());
    writer.Write("sprites/title/title_bg.svg", TitleBackground());
    writer.Write("sprites/title/logo_base.svg", LogoBase());
}

} // namespace artgen
