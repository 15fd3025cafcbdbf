/*
 * Draws the train book's sprites as SVG text and hands each to the writer under its file name.
 * Every drawing method makes a canvas of fixed size, adds shapes and returns the text, so the
 * methods share nothing but constant colours and can run in any order. Shapes added later cover
 * earlier ones, so the order of calls inside a method matters. Language, rarity and animation
 * frame come in as arguments, and WriteAll pairs them with paths. Coordinates are canvas units
 * with y growing downwards.
 */
#include "BookArtist.h"

#include "Palette.h"
#include "Shapes.h"
#include "Svg.h"
#include "Text.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace artgen {

namespace {

// Laid down at 0.16 to 0.25 opacity as the shadow under panels, notes and the book, so what lies
// behind the sprite still shows through.
const Colour cNavy = Colour::Hex(0x1d2038);
const Colour cCover = Colour::Hex(0x2f7d4f); ///< the book's green leather

/// A railway wheel with spokes turned by `turn` degrees.
void Wheel(Svg& svg, double cx, double cy, double r, Colour metal, double turn) {
    // This disc remains visible as a rim because the darker one above it reaches only 0.72 of the
    // radius. The spokes end at the same 0.72, so these factors must change together.
    svg.Circle(cx, cy, r, svg.Shaded(metal, cy - r, cy + r, 3, 1.2));
    svg.Circle(cx, cy, r * 0.72, Paint::Fill(metal.Darker(0.3)));
    for (int i = 0; i < 6; ++i) {
        // The wheel looks the same after each 60-degree turn. As y grows downwards, a larger turn
        // moves the spokes clockwise.
        const double a = (turn + i * 60) * cPi / 180;
        svg.Line(cx, cy, cx + std::cos(a) * r * 0.72, cy + std::sin(a) * r * 0.72,
                 Paint::Line(metal.Lighter(0.25), std::max(1.5, r * 0.14)));
    }
    svg.Circle(cx, cy, r * 0.26, Paint::Fill(metal.Lighter(0.2)).Stroked(metal.Outline(), 1.5));
}

/// A cream panel with a coloured band across the top and a tan rim.
void BandPanel(Svg& svg, double w, double h, double band, Colour colour) {
    // The first coloured shape fills the whole panel; the cream area then covers it from band
    // down, leaving colour at the top and as a margin. With h = 1500 and band = 150, the coloured
    // shape spans y 6 to 1486 and the cream 150 to 1460. The 20 units taken off h leave room for
    // the shadow, which sits 8 lower.
    const double r = 44;
    svg.RoundRect(6, 14, w - 12, h - 20, r, Paint::Fill(cNavy, 0.2));
    svg.RoundRect(6, 6, w - 12, h - 20, r,
                  Paint::Fill(svg.Linear(0, 6, 0, band, {{0.0, colour.Lighter(0.2)}, {1.0, colour.Darker(0.12)}}))
                      .Stroked(colour.Outline(), 5));
    svg.RoundRect(
        30, band, w - 60, h - band - 40, 28,
        Paint::Fill(svg.Linear(0, band, 0, h - 40, {{0.0, cCream}, {1.0, cCreamDeep}})).Stroked(cCreamRim, 4));
    svg.Rect(60, band - 14, w - 120, 6, Paint::Fill(cGold));
}

/// A corner piece of gold, drawn for the top-left corner of a w x h canvas and mirrored to the others.
void GoldCorners(Svg& svg, double w, double h, double size) {
    // The flips map x to w - x, y to h - y, or both. So w and h set the mirror axes and need not
    // be the canvas size: callers pass a height that puts the lower corners on the panel rather
    // than on its shadow.
    const std::string flips[] = {"", Cat("translate(", w, " 0) scale(-1 1)"), Cat("translate(0 ", h, ") scale(1 -1)"),
                                 Cat("translate(", w, " ", h, ") scale(-1 -1)")};
    for (const std::string& flip : flips) {
        svg.BeginGroup(flip);
        // The 6 is a fixed distance from the edge; the rest scales with size. For size = 120 the
        // arms reach 120 along both edges and the inner curve passes through (36, 66).
        svg.Path(Cat("M6 6 H", size, " Q", size * 0.55, " ", size * 0.3, " ", size * 0.3, " ", size * 0.55, " Q",
                     size * 0.3, " ", size * 0.3, " 6 ", size, "Z"),
                 svg.Shaded(cGold, 6, size, 2.5));
        svg.Circle(size * 0.32, size * 0.32, size * 0.09, Paint::Fill(cGoldDeep));
        svg.EndGroup();
    }
}

/// A five-pointed star of gold.
void GoldStar(Svg& svg, double cx, double cy, double r) {
    svg.Shape(shapes::Star(cx, cy, r, r * 0.46), svg.Shaded(Colour::Hex(0xffd84a), cy - r, cy + r, 2.5));
}

} // namespace

std::string BookArtist::BookButton(bool japanese) {
    Svg svg(150, 150);
    const Colour cover = japanese ? cCover : Colour::Hex(0x2f62b8);
    svg.Ellipse(75, 138, 56, 8, Paint::Fill(cNavy, 0.25));
    // Pages showing at the right edge, then the cover and its spine.
    svg.RoundRect(34, 18, 96, 112, 10, Paint::Fill(cCream).Stroked(cCreamRim, 3));
    // The cover ends at x = 120 and the pages at 130, so strokes at 122 stay in sight beside it.
    for (int i = 0; i < 4; ++i) {
        svg.Line(122, 28 + i * 26, 122, 44 + i * 26, Paint::Line(cCreamRim, 2));
    }
    svg.RoundRect(20, 12, 100, 116, 12, svg.Shaded(cover, 12, 128, 4));
    svg.RoundRect(20, 12, 18, 116, 8, Paint::Fill(cover.Darker(0.3)));
    svg.Rect(26, 26, 6, 8, Paint::Fill(cGold));
    svg.Rect(26, 106, 6, 8, Paint::Fill(cGold));
    svg.RoundRect(46, 28, 62, 84, 8, Paint::Line(cGold, 3));
    // Emblem, gold frame and bars share the centre x = 77, which is 7 units right of the cover's
    // middle and so makes up for the spine.
    Wheel(svg, 77, 62, 20, Colour::Hex(0xe8c05a), 0);
    svg.Rect(54, 92, 46, 5, Paint::Fill(cGold));
    svg.Rect(58, 100, 38, 4, Paint::Fill(cGoldDeep));
    return svg.Text();
}

std::string BookArtist::NewBadge() {
    Svg svg(96, 54);
    const Colour red = Colour::Hex(0xe8403a);
    // The darker pill sits 3 units lower than the red one and shows as its thick lower edge. A
    // radius of 22, half the height, makes the ends half-circles.
    svg.RoundRect(4, 6, 88, 44, 22, Paint::Fill(red.Darker(0.35)));
    svg.RoundRect(4, 3, 88, 44, 22,
                  Paint::Fill(svg.Linear(0, 3, 0, 47, {{0.0, Colour::Hex(0xff7a6e)}, {1.0, red}})).Stroked(cWhite, 3));
    svg.RoundRect(16, 8, 64, 12, 6, Paint::Fill(cWhite, 0.3));
    return svg.Text();
}

std::string BookArtist::BookPanel() {
    Svg svg(1040, 1840);
    svg.RoundRect(8, 18, 1024, 1814, 56, Paint::Fill(cNavy, 0.25));
    svg.RoundRect(8, 8, 1024, 1814, 56,
                  Paint::Fill(svg.Linear(0, 8, 0, 1822, {{0.0, cCover.Lighter(0.15)}, {1.0, cCover.Darker(0.2)}}))
                      .Stroked(cCover.Outline(), 6));
    // Stitching along the cover's edge.
    svg.RoundRect(24, 24, 992, 1782, 44, Paint::Line(Colour::Hex(0xcfe8c0), 3, 0.7).Dashed(16, 10));
    // 1830 rather than the canvas height of 1840 puts the mirror axis at y = 915, the middle of
    // the cover, which runs from 8 to 1822. The lower corners end 2 units past the cover, just as
    // the upper ones start 2 above it.
    GoldCorners(svg, 1040, 1830, 120);
    // The band under the header where the title ribbon sits.
    svg.RoundRect(120, 60, 800, 130, 60, Paint::Fill(cCover.Darker(0.25), 0.6));
    return svg.Text();
}

std::string BookArtist::Header() {
    Svg svg(760, 150);
    const Colour red = Colour::Hex(0xd9402f);
    // Tails of the ribbon behind its ends, folded back.
    for (int side = 0; side < 2; ++side) {
        // The right tail is the left one mirrored with x to 760 - x, so 760 has to match the
        // canvas width.
        svg.BeginGroup(side == 0 ? "" : "translate(760 0) scale(-1 1)");
        svg.Path("M6 52 H110 V128 H6 L40 90 Z", svg.Shaded(red.Darker(0.2), 52, 128, 3));
        // The ribbon drawn later ends at y = 112 and hides the wedge's upper part; the dark rest,
        // down to 128, makes the tail look folded behind.
        svg.Path("M80 112 L110 128 V100 Z", Paint::Fill(red.Darker(0.5)));
        svg.EndGroup();
    }
    svg.RoundRect(80, 20, 600, 92, 14, svg.Shaded(red, 20, 112, 4));
    svg.Rect(96, 30, 568, 6, Paint::Fill(cGold, 0.9));
    svg.Rect(96, 96, 568, 6, Paint::Fill(cGold, 0.9));
    return svg.Text();
}

std::string BookArtist::Sun(int frame) {
    Svg svg(150, 150);
    const Colour ray = Colour::Hex(0xffb02e);
    // Frames count from 1: the first has no turn, and each further one adds half the gap between
    // rays.
    const double turn = (frame - 1) * 15.0;
    shapes::Glow(svg, 75, 75, 72, 72, Colour::Hex(0xfff0a0), 0.6);
    for (int i = 0; i < 12; ++i) {
        const double a = (turn + i * 30) * cPi / 180;
        // Long and short rays alternate, and the parity swaps with the frame. Frame 1 has long
        // rays at 30, 90 and so on, frame 3 at 60, 120 and so on: the directions are the same
        // again, but long and short have changed places, so frame 3 does not repeat frame 1.
        const double length = i % 2 == frame % 2 ? 68 : 58;
        const Pt tip{75 + std::cos(a) * length, 75 + std::sin(a) * length};
        const Pt left{75 + std::cos(a - 0.16) * 40, 75 + std::sin(a - 0.16) * 40};
        const Pt right{75 + std::cos(a + 0.16) * 40, 75 + std::sin(a + 0.16) * 40};
        svg.Shape({left, tip, right}, Paint::Fill(ray).Stroked(ray.Darker(0.25), 2));
    }
    // Has to follow the rays, whose bases lie on the same radius of 40, so that the disc hides
    // their inner edges.
    svg.Circle(75, 75, 40, svg.Shaded(Colour::Hex(0xffd23a), 35, 115, 4));
    // A friendly face.
    svg.Circle(62, 70, 4.5, Paint::Fill(Colour::Hex(0x6b3a00)));
    svg.Circle(88, 70, 4.5, Paint::Fill(Colour::Hex(0x6b3a00)));
    svg.Path("M60 84 Q75 98 90 84", Paint::Line(Colour::Hex(0x6b3a00), 4));
    svg.Circle(54, 86, 6, Paint::Fill(Colour::Hex(0xff7a6e), 0.5));
    svg.Circle(96, 86, 6, Paint::Fill(Colour::Hex(0xff7a6e), 0.5));
    return svg.Text();
}

std::string BookArtist::HeaderTrain(int frame) {
    Svg svg(200, 130);
    const Colour body = Colour::Hex(0x3a8fe0);
    // Even frames lift the body by 2 units. The wheels and their bar are drawn outside the shifted
    // group and stay level.
    const double bob = frame % 2 == 0 ? -2 : 0;
    // Smoke puffs rising from the chimney, further along in every frame.
    for (int i = 0; i < 3; ++i) {
        // A puff's progress along its path. Frame 1 has the puffs at 0, 4/12 and 8/12, frame 4 at
        // 3/12, 7/12 and 11/12; one more step would put each in the place of the next, so the four
        // frames loop. Another frame count needs the 4 and the 12 changed with it.
        const double t = (frame - 1 + i * 4) / 12.0;
        const double x = 150 - t * 120;
        const double y = 30 - t * 26;
        svg.Circle(x, y, 8 + t * 12, Paint::Fill(cWhite, 0.85 - t * 0.5).Stroked(Colour::Hex(0xc8d8e8), 2));
    }
    svg.BeginGroup(Cat("translate(0 ", bob, ")"));
    svg.RoundRect(24, 40, 58, 58, 8, svg.Shaded(Colour::Hex(0xe2443a), 40, 98, 3));
    svg.RoundRect(34, 50, 38, 24, 5, Paint::Fill(Colour::Hex(0xcfefff)).Stroked(Colour::Hex(0x1f55a8), 2.5));
    svg.RoundRect(18, 34, 70, 12, 5, svg.Shaded(Colour::Hex(0x2a3558), 34, 46, 2));
    svg.RoundRect(78, 58, 100, 42, 18, svg.Shaded(body, 58, 100, 3));
    svg.Rect(84, 66, 86, 6, Paint::Fill(cGold));
    svg.RoundRect(140, 34, 18, 28, 4, svg.Shaded(Colour::Hex(0x2a3558), 34, 62, 2));
    svg.RoundRect(134, 28, 30, 10, 4, svg.Shaded(Colour::Hex(0x2a3558), 28, 38, 2));
    svg.Circle(176, 80, 7, Paint::Fill(Colour::Hex(0xfff2a0)).Stroked(Colour::Hex(0xc98a1e), 2));
    svg.EndGroup();
    // Each step is under half the 60 degrees between spokes, so from frame 1 to 4 the turn reads
    // as forward, clockwise for an engine facing right.
    const double turn = (frame - 1) * 22.5;
    for (double x : {48.0, 112.0, 152.0}) {
        // The exact comparison works because x holds the very literal from the list; it picks the
        // larger wheel under the cab.
        Wheel(svg, x, 106, x == 48.0 ? 18 : 14, Colour::Hex(0x4a5578), turn);
    }
    svg.Rect(40, 104, 120, 5, Paint::Fill(Colour::Hex(0xc0c8d8)).Stroked(Colour::Hex(0x4a5578), 1.5));
    return svg.Text();
}

std::string BookArtist::Page() {
    Svg svg(960, 1400);
    svg.RoundRect(6, 14, 948, 1380, 36, Paint::Fill(cNavy, 0.18));
    svg.RoundRect(6, 6, 948, 1380, 36,
                  Paint::Fill(svg.Linear(0, 6, 0, 1386, {{0.0, cCream}, {1.0, cCreamDeep}})).Stroked(cCreamRim, 5));
    // Faint ruled lines, like the pages of a notebook, and a tinted margin band at the top.
    for (double y = 170; y < 1300; y += 52) {
        svg.Line(40, y, 920, y, Paint::Line(Colour::Hex(0xe9dcc0), 2, 0.6));
    }
    svg.RoundRect(24, 24, 912, 1348, 26, Paint::Line(Colour::Hex(0xe3cfa8), 3).Dashed(14, 9));
    return svg.Text();
}

std::string BookArtist::PagePlate() {
    Svg svg(420, 90);
    const Colour wood = Colour::Hex(0xc98a4e);
    svg.RoundRect(6, 10, 408, 74, 26, Paint::Fill(wood.Darker(0.4)));
    svg.RoundRect(6, 6, 408, 72, 26, svg.Shaded(wood.Lighter(0.35), 6, 78, 3));
    svg.Circle(34, 42, 6, Paint::Fill(wood.Darker(0.3)));
    svg.Circle(386, 42, 6, Paint::Fill(wood.Darker(0.3)));
    return svg.Text();
}

std::string BookArtist::PageRail() {
    Svg svg(880, 30);
    // The last sleeper runs from 862 to 878, just inside the canvas. The rails come afterwards so
    // that they lie on top.
    for (double x = 12; x < 870; x += 34) {
        svg.RoundRect(x, 4, 16, 24, 3, Paint::Fill(Colour::Hex(0xa07450)).Stroked(Colour::Hex(0x6b4a2b), 1.5));
    }
    svg.Rect(0, 8, 880, 5, Paint::Fill(Colour::Hex(0xb8c0d0)).Stroked(Colour::Hex(0x5a6478), 1.5));
    svg.Rect(0, 19, 880, 5, Paint::Fill(Colour::Hex(0xb8c0d0)).Stroked(Colour::Hex(0x5a6478), 1.5));
    return svg.Text();
}

std::string BookArtist::Arrow(bool next) {
    Svg svg(150, 100);
    // The back arrow is mirrored with x to 150 - x. That leaves y alone, so the dark copy moved
    // down by 5 forms a lower edge in both directions.
    svg.BeginGroup(next ? "" : "translate(150 0) scale(-1 1)");
    const Colour green = Colour::Hex(0x3bb04e);
    const std::string shape = "M10 34 H78 V10 L142 50 L78 90 V66 H10 Z";
    svg.BeginGroup("translate(0 5)");
    svg.Path(shape, Paint::Fill(green.Darker(0.4)));
    svg.EndGroup();
    svg.Path(shape, Paint::Fill(svg.Linear(0, 10, 0, 90, {{0.0, Colour::Hex(0x86e07a)}, {1.0, green}}))
                        .Stroked(green.Outline(), 4));
    svg.Path("M18 40 H84 V24 L120 46 Z", Paint::Fill(cWhite, 0.3));
    svg.EndGroup();
    return svg.Text();
}

std::string BookArtist::EntryUnderlay(bool special) {
    Svg svg(380, 240);
    // Here frame is the border's colour, not a picture number; the stage, rail and text band are
    // tinted from it too.
    const Colour frame = special ? cGold : Colour::Hex(0x6fb6ff);
    const Colour inner = special ? Colour::Hex(0xfff4cc) : Colour::Hex(0xf2f8ff);
    svg.RoundRect(4, 10, 372, 226, 26, Paint::Fill(cNavy, 0.18));
    svg.RoundRect(4, 4, 372, 226, 26, svg.Shaded(frame, 4, 230, 3));
    svg.RoundRect(14, 14, 352, 206, 18, Paint::Fill(svg.Linear(0, 14, 0, 220, {{0.0, cWhite}, {1.0, inner}})));
    // The picture's stage: a soft oval with a short rail under the train.
    svg.Ellipse(220, 118, 110, 20, Paint::Fill(frame, 0.22));
    svg.Rect(120, 114, 200, 3, Paint::Fill(frame.Darker(0.2), 0.5));
    // The texts' band at the bottom.
    svg.RoundRect(22, 130, 336, 96, 12, Paint::Fill(frame, 0.16));
    if (special) {
        shapes::Sparkle(svg, 36, 36, 12, cGold);
        shapes::Sparkle(svg, 344, 126, 9, cGold);
    }
    return svg.Text();
}

std::string BookArtist::RareBadge(bool japanese) {
    Svg svg(160, 160);
    const Colour ribbon = japanese ? Colour::Hex(0xe2443a) : Colour::Hex(0x2f7ae0);
    // The tails start at y = 90, beneath the rosette drawn after them, so their upper ends stay
    // hidden.
    svg.Path("M52 90 L30 150 L54 138 L66 158 L80 100 Z", svg.Shaded(ribbon, 90, 158, 3));
    svg.Path("M108 90 L130 150 L106 138 L94 158 L80 100 Z", svg.Shaded(ribbon.Darker(0.1), 90, 158, 3));
    // A scalloped rosette around a gold medal with a star.
    Poly rosette;
    for (int i = 0; i < 32; ++i) {
        // The 32 corners lie 11.25 degrees apart and alternate between two radii, giving 16
        // points. The count must stay even and match the angle step, or the outline would not
        // close evenly.
        const double a = i * cPi / 16;
        const double r = i % 2 == 0 ? 62 : 54;
        rosette.push_back({80 + std::cos(a) * r, 70 + std::sin(a) * r});
    }
    svg.Shape(rosette, svg.Shaded(ribbon.Lighter(0.1), 8, 132, 3));
    svg.Circle(80, 70, 44, svg.Shaded(cGold, 26, 114, 3));
    svg.Circle(80, 70, 34, Paint::Line(cGoldDeep, 3));
    GoldStar(svg, 80, 70, 26);
    shapes::Sparkle(svg, 124, 24, 10, cWhite);
    return svg.Text();
}

std::string BookArtist::PictureFrame(bool rare) {
    Svg svg(780, 500);
    const Colour frame = rare ? cGold : Colour::Hex(0x4a9cf0);
    svg.RoundRect(6, 14, 768, 480, 34, Paint::Fill(cNavy, 0.2));
    svg.RoundRect(6, 6, 768, 480, 34, svg.Shaded(frame, 6, 486, 4));
    svg.RoundRect(28, 28, 724, 436, 22,
                  Paint::Fill(svg.Linear(0, 28, 0, 464,
                                         {{0.0, rare ? Colour::Hex(0xfff8dc) : Colour::Hex(0xe6f4ff)},
                                          {1.0, rare ? Colour::Hex(0xffe7a0) : Colour::Hex(0xbfe0ff)}})));
    // A low hill and a rail for the train to stand on.
    svg.Path("M28 400 Q200 340 390 380 T752 360 V464 H28 Z",
             Paint::Fill(rare ? Colour::Hex(0xf0d27a) : Colour::Hex(0x9ed68a)));
    // The last sleeper ends at 750, inside the picture area's edge at 752. The hill's line stays
    // at y = 400 or higher up, so the track has ground under it all the way.
    for (double x = 50; x < 740; x += 40) {
        svg.Rect(x, 414, 20, 12, Paint::Fill(Colour::Hex(0xa07450)));
    }
    svg.Rect(28, 410, 724, 5, Paint::Fill(Colour::Hex(0x8a94a8)));
    if (rare) {
        for (const Pt& at : {Pt{80, 80}, Pt{700, 100}, Pt{640, 60}, Pt{130, 300}, Pt{690, 300}}) {
            shapes::Sparkle(svg, at.x, at.y, 16, cGold);
        }
    } else {
        svg.Ellipse(160, 110, 70, 22, Paint::Fill(cWhite, 0.8));
        svg.Ellipse(600, 150, 90, 26, Paint::Fill(cWhite, 0.8));
    }
    return svg.Text();
}

std::string BookArtist::HintNote(bool japanese) {
    Svg svg(820, 380);
    const Colour paper = japanese ? Colour::Hex(0xffe4ec) : Colour::Hex(0xfff3a8);
    // Tilts the paper about the canvas centre. Its left and right ends move by about 10 units,
    // which brings the shadow's lower left corner to about y = 374 of 380, so a steeper tilt would
    // soon be cut off.
    svg.BeginGroup("rotate(-1.5 410 190)");
    svg.Rect(24, 34, 772, 330, Paint::Fill(cNavy, 0.16));
    svg.Rect(20, 26, 772, 330,
             Paint::Fill(svg.Linear(0, 26, 0, 356, {{0.0, paper.Lighter(0.3)}, {1.0, paper}}))
                 .Stroked(paper.Darker(0.25), 3));
    for (double y = 110; y < 340; y += 56) {
        svg.Line(50, y, 760, y, Paint::Line(paper.Darker(0.18), 2));
    }
    svg.EndGroup();
    if (japanese) {
        // Two strips of tape over the top corners.
        for (int side = 0; side < 2; ++side) {
            // The tilted group is closed, so the strips keep their own angles. The pivots at 70
            // and 750 are equally far from the middle, 410, which makes one strip mirror the
            // other.
            svg.BeginGroup(side == 0 ? "rotate(-28 70 34)" : "rotate(28 750 34)");
            svg.Rect(side == 0 ? 10 : 690, 18, 120, 34, Paint::Fill(Colour::Hex(0xbfe6ff), 0.8));
            svg.EndGroup();
        }
    } else {
        svg.Circle(410, 30, 16, svg.Shaded(Colour::Hex(0xe2443a), 14, 46, 3));
        svg.Circle(405, 25, 5, Paint::Fill(cWhite, 0.7));
    }
    // A question mark of dots in the corner: the train is still a mystery.
    shapes::Sparkle(svg, 752, 320, 14, cGoldDeep);
    return svg.Text();
}

std::string BookArtist::DetailPanel() {
    Svg svg(920, 1500);
    BandPanel(svg, 920, 1500, 150, Colour::Hex(0x2f62b8));
    // 1480 instead of 1500 keeps the lower corners on the panel: its coloured shape ends at y =
    // 1486 and the mirrored pieces at 1474.
    GoldCorners(svg, 920, 1480, 90);
    return svg.Text();
}

std::string BookArtist::RareButton() {
    Svg svg(470, 124);
    shapes::GlossyButton(svg, 470, 124, Colour::Hex(0xffe38a), cGold, cGoldLine);
    shapes::Sparkle(svg, 440, 28, 10, cWhite);
    return svg.Text();
}

std::string BookArtist::RareIcon() {
    Svg svg(90, 90);
    const Colour gem = Colour::Hex(0xff5fa8);
    // The facets reuse the outline's corners, so moving a corner means changing each path that
    // names it. The bright middle facet lies within the dark lower half and would vanish if drawn
    // before it.
    svg.Path("M20 30 L34 12 H56 L70 30 L45 80 Z", Paint::Fill(gem).Stroked(gem.Outline(), 3));
    svg.Path("M20 30 H70 L45 80 Z", Paint::Fill(gem.Darker(0.15)));
    svg.Path("M34 12 L40 30 H50 L56 12 Z", Paint::Fill(gem.Lighter(0.35)));
    svg.Path("M40 30 L45 80 L50 30 Z", Paint::Fill(gem.Lighter(0.2)));
    shapes::Sparkle(svg, 72, 16, 9, cWhite);
    return svg.Text();
}

void BookArtist::WriteAll(ArtWriter& writer) {
    // For the language pairs, true goes with the plain name and false with the one ending in _eng.
    writer.Write("sprites/guide/zukan.svg", BookButton(true));
    writer.Write("sprites/guide/zukan_eng.svg", BookButton(false));
    writer.Write("sprites/guide/zukan_new.svg", NewBadge());
    writer.Write("sprites/guide/book_panel.svg", BookPanel());
    writer.Write("sprites/guide/header.svg", Header());
    // Starts at 1 because Sun and HeaderTrain work from frame - 1.
    for (int frame = 1; frame <= 3; ++frame) {
        writer.Write(Cat("sprites/guide/sun_", frame, ".svg"), Sun(frame));
    }
    for (int frame = 1; frame <= 4; ++frame) {
        writer.Write(Cat("sprites/guide/train_", frame, ".svg"), HeaderTrain(frame));
    }
    writer.Write("sprites/guide/page.svg", Page());
    writer.Write("sprites/guide/page_plate.svg", PagePlate());
    writer.Write("sprites/guide/page_rail.svg", PageRail());
    writer.Write("sprites/guide/arrow_next.svg", Arrow(true));
    writer.Write("sprites/guide/arrow_back.svg", Arrow(false));
    writer.Write("sprites/guide/zukan_sitajiki.svg", EntryUnderlay(false));
    writer.Write("sprites/guide/zukan_sitajiki_rare.svg", EntryUnderlay(true));
    writer.Write("sprites/guide/zukan_rareget_icon.svg", RareBadge(true));
    writer.Write("sprites/guide/zukan_rareget_icon_eng.svg", RareBadge(false));
    writer.Write("sprites/guide/zukan_sikaku.svg", PictureFrame(false));
    writer.Write("sprites/guide/zukan_sikaku_rare.svg", PictureFrame(true));
    writer.Write("sprites/guide/zukan_rare_memo.svg", HintNote(true));
    writer.Write("sprites/guide/zukan_rare_memo_eng.svg", HintNote(false));
    writer.Write("sprites/guide/detail_panel.svg", DetailPanel());
    writer.Write("sprites/guide/rare_button.svg", RareButton());
    writer.Write("sprites/guide/rare_icon.svg", RareIcon());
}

} // namespace artgen
