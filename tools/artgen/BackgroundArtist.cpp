/*
 * Builds four SVG scenes by painting from back to front: a full-canvas gradient, a sky band,
 * distant scenery, near scenery, a faint middle area and a detailed bottom edge. Later shapes
 * cover earlier ones, so the order of calls is the layering, and many strips exist to hide the
 * feet of what was drawn before them. The helpers append to the Svg they are given and keep no
 * state between calls. Layout jitter comes from generators with fixed seeds, so adding or removing
 * one draw moves whatever the same generator places afterwards. The same drawing code serves whole
 * files and stages drawn onto a caller's canvas.
 */
#include "BackgroundArtist.h"

#include "Palette.h"
#include "Shapes.h"
#include "Svg.h"
#include "Text.h"

#include <cmath>

namespace artgen {

namespace {

// Many scene coordinates, such as 1760 and 1920, are written as literals, so changing these two
// values alone does not rescale the artwork.
constexpr int cW = 1080;
constexpr int cH = 1920;

/// A wavy ridge filled down to y = bottom: baseline y, bump height, bump width, phase.
std::string Ridge(double y, double height, double width, double phase, double bottom) {
    // The outline starts 20 units left of the canvas, which keeps the vertical side edge and its
    // stroke out of view.
    std::string d = Cat("M-20 ", bottom, " L-20 ", y);
    // Each pass adds one hump that returns to the baseline, so width must be positive or the loop
    // never ends. The last hump may overshoot: with width 260 the humps start at -20, 240, 500,
    // 760 and 1020, and the last ends at 1280, well outside the canvas.
    for (double x = -20; x < cW + 40; x += width) {
        // The factor runs from 0.2 to 1.0, so a height of 30 gives crests 6 to 30 above the
        // baseline. A quadratic curve rises only halfway to its control point, which is why the
        // control point is placed at twice h.
        const double h = height * (0.6 + 0.4 * std::sin((x + phase) * 0.013));
        d += Cat(" Q", x + width / 2, " ", y - h * 2, " ", x + width, " ", y);
    }
    d += Cat(" L", cW + 40, " ", bottom, "Z");
    return d;
}

// The grey shapes go down first and slightly smaller white ones are laid over them, shifted
// upwards, so a shaded rim remains along the underside. Opacity is given to the group, not to each
// shape, so the overlaps fade as one cloud.
void Cloud(Svg& svg, double x, double y, double s, double opacity = 1.0) {
    const Colour shade = Colour::Hex(0xdbe9f5);
    svg.BeginGroup("", opacity);
    svg.Ellipse(x, y + 6 * s, 62 * s, 18 * s, Paint::Fill(shade));
    svg.Circle(x - 30 * s, y, 24 * s, Paint::Fill(shade));
    svg.Circle(x + 4 * s, y - 12 * s, 32 * s, Paint::Fill(shade));
    svg.Circle(x + 36 * s, y, 22 * s, Paint::Fill(shade));
    svg.Ellipse(x, y + 2 * s, 58 * s, 15 * s, Paint::Fill(cWhite));
    svg.Circle(x - 30 * s, y - 4 * s, 20 * s, Paint::Fill(cWhite));
    svg.Circle(x + 4 * s, y - 16 * s, 28 * s, Paint::Fill(cWhite));
    svg.Circle(x + 36 * s, y - 3 * s, 18 * s, Paint::Fill(cWhite));
    svg.EndGroup();
}

// The y value is neither the top nor the foot of the tree: at scale 1 the crown spans y - 38 to y
// + 2 and the trunk ends at y + 14. The trunk is drawn first so the crown covers its top.
void RoundTree(Svg& svg, double x, double y, double s, Colour leaf) {
    svg.RoundRect(x - 4 * s, y - 6 * s, 8 * s, 20 * s, 3 * s,
                  svg.Shaded(Colour::Hex(0x8a5a3a), y - 6 * s, y + 14 * s, 2));
    svg.Circle(x, y - 18 * s, 20 * s, svg.Shaded(leaf, y - 38 * s, y + 2 * s, 2.5));
    svg.Circle(x - 6 * s, y - 24 * s, 7 * s, Paint::Fill(leaf.Lighter(0.3), 0.8));
}

// Uses the same anchor idea as RoundTree with other extents: at scale 1 the crown spans y - 54 to
// y + 2 and the trunk ends at y + 10.
void TallTree(Svg& svg, double x, double y, double s, Colour leaf) {
    svg.RoundRect(x - 3 * s, y - 4 * s, 6 * s, 14 * s, 2 * s, Paint::Fill(Colour::Hex(0x8a5a3a)));
    svg.Ellipse(x, y - 26 * s, 12 * s, 28 * s, svg.Shaded(leaf, y - 54 * s, y + 2 * s, 2.5));
    svg.Ellipse(x - 4 * s, y - 36 * s, 3.5 * s, 9 * s, Paint::Fill(leaf.Lighter(0.3), 0.7));
}

// Here y is the flat base of the bush. Each call takes ten draws from the caller's generator, two
// per flower, so it also affects where the caller's next bush lands.
void Bush(Svg& svg, double x, double y, double s, Colour leaf, Colour flower, shapes::Random& rnd) {
    svg.Path(Cat("M", x - 50 * s, " ", y, " Q", x - 52 * s, " ", y - 30 * s, " ", x - 24 * s, " ", y - 34 * s, " Q",
                 x - 8 * s, " ", y - 58 * s, " ", x + 16 * s, " ", y - 40 * s, " Q", x + 48 * s, " ", y - 42 * s, " ",
                 x + 50 * s, " ", y, "Z"),
             svg.Shaded(leaf, y - 58 * s, y, 3));
    for (int i = 0; i < 5; ++i) {
        const double fx = x + rnd.Range(-36, 36) * s;
        const double fy = y - rnd.Range(10, 34) * s;
        for (int p = 0; p < 5; ++p) {
            // Five steps of 1.2566 radians make one full turn, so the petals sit 72 degrees apart
            // around the flower centre.
            const double a = p * 1.2566;
            svg.Circle(fx + std::cos(a) * 3.5 * s, fy + std::sin(a) * 3.5 * s, 2.8 * s, Paint::Fill(flower));
        }
        // Drawn after the petals so that it covers the point where they meet.
        svg.Circle(fx, fy, 2.2 * s, Paint::Fill(Colour::Hex(0xffd84a)));
    }
}

/// Soft, barely visible patches that keep a large flat area from looking dead.
void Patches(Svg& svg, unsigned seed, Colour light, Colour dark, double y0, double y1) {
    // A private generator keeps these draws from shifting the scenery placed by the calling scene.
    shapes::Random rnd(seed);
    for (int i = 0; i < 14; ++i) {
        const double x = rnd.Range(0, cW);
        const double y = rnd.Range(y0, y1);
        // Odd passes use the light tone and even passes the dark one, seven of each, so neither
        // tone dominates.
        shapes::Glow(svg, x, y, rnd.Range(120, 260), rnd.Range(60, 130), i % 2 ? light : dark, 0.16);
    }
}

void Tufts(Svg& svg, unsigned seed, Colour colour, double y0, double y1, int count, double opacity) {
    shapes::Random rnd(seed);
    for (int i = 0; i < count; ++i) {
        // Blades lean at most 9 units from x, so the margin of 20 keeps whole tufts inside the
        // canvas.
        const double x = rnd.Range(20, cW - 20);
        const double y = rnd.Range(y0, y1);
        // Three separate move commands put the three blades in one path, giving one element and
        // one stroke per tuft.
        svg.Path(Cat("M", x - 6, " ", y, " Q", x - 5, " ", y - 7, " ", x - 8, " ", y - 11, " M", x, " ", y, " Q", x + 1,
                     " ", y - 9, " ", x, " ", y - 14, " M", x + 6, " ", y, " Q", x + 5, " ", y - 7, " ", x + 9, " ",
                     y - 10),
                 Paint::Line(colour, 2.5, opacity));
    }
}

void Sky(Svg& svg, Colour top, Colour horizon, double y1) {
    svg.Rect(0, 0, cW, y1, Paint::Fill(svg.Linear(0, 0, 0, y1, {{0.0, top}, {1.0, horizon}})));
}

struct House {
    double mX;
    double mW;
    double mWall;
    Colour mWallColour;
    Colour mRoofColour;
};

// Heights are measured upwards from ground. With ground 250, w 100 and wallH 60, the wall top is
// at 190 and the roof peak at 148.
void DrawHouse(Svg& svg, double x, double ground, double w, double wallH, Colour wall, Colour roof, bool chimney) {
    const double roofH = w * 0.42;
    if (chimney) {
        // Drawn before the roof, which hides its lower end. In a house with w 100, wallH 60 and
        // ground 250, it spans about y 152 to 177, while the roof slope there passes at about 160
        // to 168.
        svg.Rect(x + w * 0.66, ground - wallH - roofH * 0.9, w * 0.1, roofH * 0.6,
                 svg.Shaded(Colour::Hex(0xb0705a), ground - wallH - roofH, ground - wallH, 2.5));
    }
    svg.Rect(x, ground - wallH, w, wallH, svg.Shaded(wall, ground - wallH, ground, 3));
    // The eaves reach 8 units past each wall and 2 units below the wall top, so no gap shows
    // between wall and roof.
    svg.Path(Cat("M", x - 8, " ", ground - wallH + 2, " L", x + w / 2, " ", ground - wallH - roofH, " L", x + w + 8,
                 " ", ground - wallH + 2, "Z"),
             svg.Shaded(roof, ground - wallH - roofH, ground - wallH, 3));
    svg.Path(Cat("M", x + w / 2, " ", ground - wallH - roofH + 6, " L", x + w - 2, " ", ground - wallH - 4),
             Paint::Line(roof.Lighter(0.35), 3, 0.6));
    // Windows and a door.
    const double ww = w * 0.2;
    const Colour glass = Colour::Hex(0x8fc7ec);
    // The windows cover 0.14 to 0.34 and 0.66 to 0.86 of the width, leaving equal margins, with
    // the door centred between them at 0.4 to 0.6. Their size follows the width alone, so they
    // stay square whatever the wall height.
    svg.RoundRect(x + w * 0.14, ground - wallH * 0.8, ww, ww, 3, Paint::Fill(glass).Stroked(wall.Outline(), 2.5));
    svg.RoundRect(x + w * 0.66, ground - wallH * 0.8, ww, ww, 3, Paint::Fill(glass).Stroked(wall.Outline(), 2.5));
    svg.RoundRect(x + w * 0.4, ground - wallH * 0.5, w * 0.2, wallH * 0.5, 3,
                  svg.Shaded(roof.Darker(0.15), ground - wallH * 0.5, ground, 2.5));
}

// Takes one draw from rnd per window, so a change in building size or window spacing alters what
// the caller draws next.
void Building(Svg& svg, double x, double top, double w, double bottom, Colour c, Colour window, double litShare,
              shapes::Random& rnd, double outline = 3) {
    svg.Rect(x, top, w, bottom - top, svg.Shaded(c, top, bottom, outline));
    svg.Rect(x - 3, top - 6, w + 6, 8, svg.Shaded(c.Darker(0.12), top - 6, top + 2, outline * 0.8));
    // Aims for columns about 22 wide and then stretches them to fill the wall. A width of 110
    // leaves 98, giving 4 columns of 24.5 with panes 18.5 wide. The minimum of one avoids dividing
    // by zero on narrow buildings.
    const double cols = std::max(1.0, std::floor((w - 12) / 22));
    const double step = (w - 12) / cols;
    // Panes are 14 high, so stopping 18 above the bottom leaves more than 4 units of wall below
    // the last row.
    for (double y = top + 16; y < bottom - 18; y += 26) {
        for (int i = 0; i < static_cast<int>(cols); ++i) {
            // The draw is made even when litShare is 0, so the share changes the look of the
            // windows without changing the number of draws.
            const bool lit = rnd.Next() < litShare;
            svg.Rect(x + 6 + i * step + 3, y, step - 6, 14,
                     Paint::Fill(lit ? window : c.Darker(0.16), lit ? 0.95 : 0.6));
        }
    }
}

} // namespace

void BackgroundArtist::DrawCountryside(Svg& svg) {
    const Colour grass = Colour::Hex(0xa6d585);
    svg.Rect(0, 0, cW, cH,
             Paint::Fill(svg.Linear(0, 300, 0, cH,
                                    {{0.0, Colour::Hex(0xb2dc8e)}, {0.5, grass}, {1.0, Colour::Hex(0x97cb78)}})));
    Sky(svg, Colour::Hex(0x74c6f0), Colour::Hex(0xdff3fb), 250);
    // The glow comes before the disc so that the sun keeps a crisp edge.
    shapes::Glow(svg, 860, 70, 140, 140, Colour::Hex(0xfff6c8), 0.8);
    svg.Circle(860, 70, 38, Paint::Fill(Colour::Hex(0xfff3b0)));
    Cloud(svg, 210, 90, 1.2);
    Cloud(svg, 620, 60, 0.9);
    Cloud(svg, 980, 170, 0.7, 0.9);
    svg.Path(Ridge(215, 30, 260, 40, 400), Paint::Fill(Colour::Hex(0x9fcbb0)));
    svg.Path(Ridge(255, 26, 200, 310, 420), svg.Shaded(Colour::Hex(0x84c27a), 200, 300, 0));
    shapes::Random rnd(1);
    // Trees stand 100 apart with up to 25 of jitter either way, so neighbours stay 50 to 150
    // apart. Trees 1, 5 and 9 are the tall kind.
    for (int i = 0; i < 11; ++i) {
        const double x = 40 + i * 100 + rnd.Range(-25, 25);
        const double y = 285 + rnd.Range(-12, 14);
        const Colour leaf = i % 3 == 0 ? Colour::Hex(0x4f9e5a) : Colour::Hex(0x5cae5e);
        if (i % 4 == 1) {
            TallTree(svg, x, y, 1.0, leaf);
        } else {
            RoundTree(svg, x, y, 1.0, leaf);
        }
    }
    // The gradient ends in the first colour of the base gradient, so the lower edge of this ridge
    // melts into the meadow.
    svg.Path(Ridge(330, 12, 320, 90, 460),
             Paint::Fill(svg.Linear(0, 300, 0, 420, {{0.0, Colour::Hex(0x9ccf7c)}, {1.0, Colour::Hex(0xb2dc8e)}})));
    // Calm middle: soft patches and a few faint tufts only.
    Patches(svg, 11, Colour::Hex(0xc4e6a2), Colour::Hex(0x8fc56f), 420, 1700);
    Tufts(svg, 12, Colour::Hex(0x7fb865), 400, 1760, 60, 0.45);
    // Bottom edge: a path, bushes and flowers.
    svg.Path("M-20 1800 Q300 1760 560 1790 T1100 1780 L1100 1940 L-20 1940Z", Paint::Fill(Colour::Hex(0xe3cf9e)));
    // Repeats only the upper edge of the path shape, so the stroke does not run around its sides
    // and bottom.
    svg.Path("M-20 1800 Q300 1760 560 1790 T1100 1780", Paint::Line(Colour::Hex(0xc9b27e), 4));
    shapes::Random bushes(2);
    const Colour flowers[] = {Colour::Hex(0xff8fb0), Colour::Hex(0xffffff), Colour::Hex(0xffb84d)};
    for (int i = 0; i < 7; ++i) {
        // The base at 1930 lies below the canvas, which crops away the flat underside of the
        // bushes.
        Bush(svg, 60 + i * 160 + bushes.Range(-20, 20), 1930, 1.3, Colour::Hex(0x5cae5e), flowers[i % 3], bushes);
    }
}

std::string BackgroundArtist::Countryside() {
    Svg svg(cW, cH);
    DrawCountryside(svg);
    return svg.Text();
}

void BackgroundArtist::DrawTown(Svg& svg) {
    const Colour lawn = Colour::Hex(0xbcd9a0);
    svg.Rect(0, 0, cW, cH,
             Paint::Fill(svg.Linear(0, 300, 0, cH, {{0.0, Colour::Hex(0xc6dfa8)}, {1.0, Colour::Hex(0xaed093)}})));
    Sky(svg, Colour::Hex(0x86c8ee), Colour::Hex(0xe6f5fb), 260);
    Cloud(svg, 160, 70, 0.9);
    Cloud(svg, 760, 110, 1.1);
    // Back row of houses, hazy.
    shapes::Random rnd(2);
    const Colour walls[] = {Colour::Hex(0xf6e3c6), Colour::Hex(0xf3cfb5), Colour::Hex(0xdce8f0), Colour::Hex(0xf8efd8)};
    const Colour roofs[] = {Colour::Hex(0xd9574a), Colour::Hex(0xe58a3c), Colour::Hex(0x4f9fb0), Colour::Hex(0x9a5a46)};
    // Distance is suggested twice: the group fades the whole row, and the house colours are also
    // mixed towards a pale blue.
    svg.BeginGroup("", 0.75);
    for (int i = 0; i < 9; ++i) {
        const double w = rnd.Range(80, 110);
        // The shifted indices pair walls and roofs differently from the front row, which uses the
        // same index for both.
        DrawHouse(svg, -20 + i * 125 + rnd.Range(-10, 10), 250, w, rnd.Range(50, 70),
                  walls[(i + 2) % 4].Mix(Colour::Hex(0xdde9f2), 0.3),
                  roofs[(i + 1) % 4].Mix(Colour::Hex(0xb8c8d8), 0.3), i % 3 == 0);
    }
    svg.EndGroup();
    // Covers the feet of the back row, which stand at 250.
    svg.Rect(0, 246, cW, 30, Paint::Fill(Colour::Hex(0x9fc48a)));
    // Front row.
    for (int i = 0; i < 7; ++i) {
        const double w = rnd.Range(120, 150);
        const double x = 10 + i * 160 + rnd.Range(-10, 10);
        DrawHouse(svg, x, 350, w, rnd.Range(70, 95), walls[i % 4], roofs[i % 4], i % 2 == 0);
        // The seventh house ends at x 1080 or beyond, so a tree after it would fall outside the
        // canvas.
        if (i < 6) {
            RoundTree(svg, x + w + 18, 352, 1.0, Colour::Hex(0x5aa95c));
        }
    }
    svg.Rect(0, 346, cW, 14, Paint::Fill(Colour::Hex(0xd8cdb8)));
    // Hides the trunk ends, which reach 366, and fades into the first colour of the lawn gradient.
    svg.Rect(0, 358, cW, 30,
             Paint::Fill(svg.Linear(0, 358, 0, 388, {{0.0, Colour::Hex(0xa9cc8f)}, {1.0, Colour::Hex(0xc6dfa8)}})));
    Patches(svg, 21, lawn.Lighter(0.2), lawn.Darker(0.08), 420, 1700);
    Tufts(svg, 22, Colour::Hex(0x93bb78), 420, 1760, 40, 0.4);
    // Bottom edge: a hedge with rooftops peeking over it.
    for (int i = 0; i < 6; ++i) {
        const double x = -40 + i * 200;
        svg.Path(Cat("M", x, " 1920 L", x + 90, " 1800 L", x + 180, " 1920Z"), svg.Shaded(roofs[i % 4], 1800, 1920, 3));
        svg.Path(Cat("M", x + 90, " 1812 L", x + 164, " 1912"), Paint::Line(roofs[i % 4].Lighter(0.35), 3, 0.6));
    }
    // Painted last so the hedge hides the lower part of the roof triangles and the gaps between
    // their bases.
    svg.Path(Ridge(1880, 10, 70, 0, 1940), svg.Shaded(Colour::Hex(0x4f9e5a), 1860, 1920, 3));
}

std::string BackgroundArtist::Town() {
    Svg svg(cW, cH);
    DrawTown(svg);
    return svg.Text();
}

void BackgroundArtist::DrawCity(Svg& svg) {
    const Colour paving = Colour::Hex(0xd9d1c6);
    svg.Rect(0, 0, cW, cH,
             Paint::Fill(svg.Linear(0, 300, 0, cH, {{0.0, Colour::Hex(0xe0d8cc)}, {1.0, Colour::Hex(0xcfc6ba)}})));
    Sky(svg, Colour::Hex(0x8fb8e6), Colour::Hex(0xffd6a6), 330);
    shapes::Glow(svg, 200, 230, 220, 160, Colour::Hex(0xffe2a8), 0.8);
    shapes::Random rnd(3);
    // Hazy far skyline.
    const Colour far = Colour::Hex(0xb9b6cf);
    for (int i = 0; i < 14; ++i) {
        const double w = rnd.Range(60, 110);
        const double x = -20 + i * 80 + rnd.Range(-10, 10);
        const double top = rnd.Range(70, 200);
        // The far row ends at 330, exactly where the sky stops, and is drawn without an outline so
        // it stays behind the sharper near row.
        Building(svg, x, top, w, 330, far, Colour::Hex(0xfff0c8), 0.0, rnd, 0);
    }
    // Near tall buildings.
    const Colour tones[] = {Colour::Hex(0x8ea3c4), Colour::Hex(0xc7a99a), Colour::Hex(0x9fb7b4), Colour::Hex(0xb2a3c6),
                            Colour::Hex(0xd3b98f)};
    for (int i = 0; i < 9; ++i) {
        const double w = rnd.Range(100, 140);
        const double x = -30 + i * 128 + rnd.Range(-8, 8);
        const double top = rnd.Range(40, 190);
        Building(svg, x, top, w, 370, tones[i % 5], Colour::Hex(0xfff2cf), 0.25, rnd);
        // Buildings 1, 4 and 7 get a mast. Its foot at top - 4 overlaps the roof cap, which starts
        // at top - 6, so it does not appear to float.
        if (i % 3 == 1) {
            svg.Rect(x + w / 2 - 2, top - 40, 4, 36, Paint::Fill(Colour::Hex(0x6f7a8f)));
            svg.Circle(x + w / 2, top - 42, 5, Paint::Fill(Colour::Hex(0xff6b5a)));
        }
    }
    // Street trees in front of the buildings, then the plaza begins.
    svg.Rect(0, 366, cW, 24, Paint::Fill(Colour::Hex(0xbab1a6)));
    for (int i = 0; i < 9; ++i) {
        RoundTree(svg, 50 + i * 125, 384, 0.9, Colour::Hex(0x6aae64));
    }
    // Cuts the tree trunks off at 390, since they would otherwise reach about 397, and blends into
    // the paving colour.
    svg.Rect(0, 390, cW, 20,
             Paint::Fill(svg.Linear(0, 390, 0, 410, {{0.0, Colour::Hex(0xcfc6ba)}, {1.0, Colour::Hex(0xe0d8cc)}})));
    // Large faint plaza tiles.
    const Paint seam = Paint::Line(paving.Darker(0.1), 2, 0.35);
    for (double y = 430; y < 1760; y += 120) {
        svg.Line(0, y, cW, y, seam);
    }
    // Seams at 60 to 1020 leave half a tile at both sides, and the 120 step matches the rows, so
    // the tiles are square.
    for (double x = 60; x < cW; x += 120) {
        svg.Line(x, 410, x, 1760, seam);
    }
    Patches(svg, 31, paving.Lighter(0.3), paving.Darker(0.06), 420, 1700);
    // Bottom edge: a street with lane marks and planters.
    svg.Rect(0, 1780, cW, 140, Paint::Fill(Colour::Hex(0x7d8494)));
    // Overlaps the street by 4 units to hide the join.
    svg.Rect(0, 1772, cW, 12, Paint::Fill(Colour::Hex(0xbab1a6)));
    for (double x = 20; x < cW; x += 120) {
        svg.RoundRect(x, 1856, 70, 10, 5, Paint::Fill(Colour::Hex(0xf2efe6)));
    }
    for (int i = 0; i < 5; ++i) {
        const double x = 90 + i * 225;
        svg.RoundRect(x - 40, 1740, 80, 40, 8, svg.Shaded(Colour::Hex(0xb58b6a), 1740, 1780));
        // The shrubs are drawn after the box and reach down to 1758, covering its rim at 1740.
        svg.Circle(x - 16, 1736, 22, svg.Shaded(Colour::Hex(0x5aa95c), 1714, 1758, 2.5));
        svg.Circle(x + 16, 1734, 24, svg.Shaded(Colour::Hex(0x62b264), 1710, 1758, 2.5));
    }
}

std::string BackgroundArtist::City() {
    Svg svg(cW, cH);
    DrawCity(svg);
    return svg.Text();
}

void BackgroundArtist::DrawNight(Svg& svg) {
    const Colour ground = Colour::Hex(0x2e3755);
    svg.Rect(0, 0, cW, cH,
             Paint::Fill(svg.Linear(0, 300, 0, cH, {{0.0, Colour::Hex(0x343e60)}, {1.0, Colour::Hex(0x272f4a)}})));
    Sky(svg, Colour::Hex(0x121838), Colour::Hex(0x4a3f7a), 340);
    shapes::Random rnd(4);
    // Stars are scattered down to 260 although the skyline rises above that; the buildings painted
    // later hide the low ones.
    for (int i = 0; i < 90; ++i) {
        const double x = rnd.Range(0, cW);
        const double y = rnd.Range(0, 260);
        const double r = rnd.Range(1.0, 2.6);
        svg.Circle(x, y, r, Paint::Fill(Colour::Hex(0xfff8e0), rnd.Range(0.5, 1.0)));
    }
    for (int i = 0; i < 6; ++i) {
        shapes::Sparkle(svg, rnd.Range(40, cW - 40), rnd.Range(20, 220), rnd.Range(7, 12), Colour::Hex(0xbfd4ff));
    }
    // A ringed planet and the moon.
    shapes::Glow(svg, 860, 110, 130, 130, Colour::Hex(0xc8b8ff), 0.5);
    svg.Circle(860, 110, 48, svg.Shaded(Colour::Hex(0xc2a8f0), 62, 158, 3));
    svg.Ellipse(860, 114, 84, 16, Paint::Line(Colour::Hex(0xf0d9a8), 6, 0.85));
    // Sweep flag 0 selects the lower arc, so the near half of the ring is painted twice. Two
    // layers at 0.85 give about 0.98 coverage, making it stronger than the far half.
    svg.Path("M776 114 A84 16 0 0 0 944 114", Paint::Line(Colour::Hex(0xf0d9a8), 6, 0.85));
    svg.Circle(190, 90, 30, Paint::Fill(Colour::Hex(0xfff4c8)));
    // The crescent is made by covering most of the moon with an offset disc close to the sky
    // colour at that height. If the sky gradient changes, this colour has to change with it.
    svg.Circle(204, 82, 27, Paint::Fill(Colour::Hex(0x1a2044)));
    // Skyline silhouettes with lit windows and a soft neon glow along the horizon.
    shapes::Glow(svg, 540, 330, 620, 70, Colour::Hex(0x7f6aff), 0.5);
    const Colour back = Colour::Hex(0x2a2f57);
    for (int i = 0; i < 14; ++i) {
        const double w = rnd.Range(60, 100);
        // Buildings are 60 to 100 wide on a step of 80, so some overlap and others leave gaps that
        // show the glow behind.
        Building(svg, -20 + i * 80, rnd.Range(140, 240), w, 350, back, Colour::Hex(0xffe08a), 0.2, rnd, 0);
    }
    const Colour front = Colour::Hex(0x1f2446);
    for (int i = 0; i < 9; ++i) {
        const double w = rnd.Range(100, 140);
        const double x = -30 + i * 128;
        const double top = rnd.Range(120, 250);
        Building(svg, x, top, w, 380, front, Colour::Hex(0xffd66b), 0.35, rnd);
        if (i % 4 == 2) {
            svg.Rect(x + w / 2 - 2, top - 44, 4, 40, Paint::Fill(Colour::Hex(0x4a5280)));
            shapes::Glow(svg, x + w / 2, top - 46, 14, 14, Colour::Hex(0xff6b6b), 0.9);
        }
    }
    // Hides the building feet at 380 and ends in the first colour of the ground gradient.
    svg.Rect(0, 378, cW, 30,
             Paint::Fill(svg.Linear(0, 378, 0, 408, {{0.0, Colour::Hex(0x242a48)}, {1.0, Colour::Hex(0x343e60)}})));
    // Calm middle: faint glowing tile lines.
    const Paint seam = Paint::Line(Colour::Hex(0x6f8ad8), 2, 0.12);
    for (double y = 430; y < 1760; y += 120) {
        svg.Line(0, y, cW, y, seam);
    }
    for (double x = 60; x < cW; x += 120) {
        svg.Line(x, 408, x, 1760, seam);
    }
    Patches(svg, 41, ground.Lighter(0.1), ground.Darker(0.2), 420, 1700);
    // Bottom edge: a row of street lamps glowing over a low wall.
    svg.Rect(0, 1800, cW, 120, Paint::Fill(Colour::Hex(0x1c2140)));
    svg.Rect(0, 1792, cW, 12, Paint::Fill(Colour::Hex(0x3a4470)));
    for (int i = 0; i < 6; ++i) {
        const double x = 90 + i * 180;
        // Glow, post and lamp are layered in this order so the bulb covers the top of the post.
        // The foot of the post ends at 1796, inside the wall cap that starts at 1792.
        shapes::Glow(svg, x, 1730, 70, 70, Colour::Hex(0xffd66b), 0.45);
        svg.Rect(x - 3, 1734, 6, 62, Paint::Fill(Colour::Hex(0x505a88)));
        svg.Circle(x, 1730, 9, Paint::Fill(Colour::Hex(0xfff1b8)));
    }
}

std::string BackgroundArtist::Night() {
    Svg svg(cW, cH);
    DrawNight(svg);
    return svg.Text();
}

// Any number other than 1, 2 or 3 gives the night scene, including 0 and negative values. The
// chosen scene begins with an opaque full-size rectangle, so it covers what was already painted in
// that area.
void BackgroundArtist::DrawStage(Svg& svg, int stage) {
    switch (stage) {
    case 1:
        DrawCountryside(svg);
        break;
    case 2:
        DrawTown(svg);
        break;
    case 3:
        DrawCity(svg);
        break;
    default:
        DrawNight(svg);
        break;
    }
}

// The file numbers match the stage numbers of DrawStage and must stay in step with them. A failed
// write throws out of this function, leaving earlier files in place and later ones unwritten.
void BackgroundArtist::WriteAll(ArtWriter& writer) {
    writer.Write("sprites/background/bg01.svg", Countryside());
    writer.Write("sprites/background/bg02.svg", Town());
    writer.Write("sprites/background/bg03.svg", City());
    writer.Write("sprites/background/bg04.svg", Night());
}

} // namespace artgen
