/*
 * Builds the shop's pictures as SVG text, one method per picture, and writes them out under fixed
 * names. A picture method opens its own canvas, paints from back to front, since later shapes
 * cover earlier ones, and returns the finished text. The helpers at the top draw onto a canvas
 * passed in by the caller, so panels, tabs and item icons share the same window frame, train,
 * ticket and rail. WriteAll calls the picture methods and hands their results to the writer. No
 * state is kept between calls, so the pictures can be made in a different order.
 */
#include "ShopArtist.h"

#include "Palette.h"
#include "Shapes.h"
#include "Svg.h"
#include "Text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace artgen {

namespace {

// SpeedUpArtist.cpp has a constant of the same name with another value; the unnamed namespaces
// keep the two apart.
const Colour cNavy = Colour::Hex(0x2b3a6b);

/// The window make: cream body, navy header with gold trim, paler content area, tan rim.
void HeaderPanel(Svg& svg, double w, double h, double headerH, Colour header) {
    // The header path drops from y = 4 + r to headerH, so headerH has to stay above 44 for the
    // corners to come out round.
    const double r = 40;
    // The shadow has the body's size but starts 6 lower, so a dark edge shows below. It ends at h
    // - 4, still inside the canvas.
    svg.RoundRect(4, 10, w - 8, h - 14, r, Paint::Fill(Colour::Hex(0x1d2038), 0.18));
    svg.RoundRect(4, 4, w - 8, h - 14, r,
                  Paint::Fill(svg.Linear(0, headerH, 0, h, {{0.0, cCream}, {1.0, cCreamDeep}})));
    // Round at the top and square at the bottom, so the header meets the body in a straight line.
    // With w = 1000 and headerH = 140 the path reads M44 4 H956 A40 40 0 0 1 996 44 V140 H4 V44
    // A40 40 0 0 1 44 4Z.
    svg.Path(Cat("M", 4 + r, " 4 H", w - 4 - r, " A", r, " ", r, " 0 0 1 ", w - 4, " ", 4 + r, " V", headerH, " H4 V",
                 4 + r, " A", r, " ", r, " 0 0 1 ", 4 + r, " 4Z"),
             Paint::Fill(svg.Linear(0, 4, 0, headerH, {{0.0, header.Lighter(0.18)}, {1.0, header.Darker(0.1)}})));
    // The corner radius is half the height, which gives the shine round ends: 42 high and 21 in
    // radius for a header of 140.
    svg.RoundRect(20, 14, w - 40, headerH * 0.3, headerH * 0.15, Paint::Fill(cWhite, 0.1));
    // The trim straddles the header's lower edge, from headerH - 4 to headerH + 4, and hides the
    // seam; the darker line continues right below it.
    svg.Rect(4, headerH - 4, w - 8, 8, Paint::Fill(cGold));
    svg.Rect(4, headerH + 4, w - 8, 3, Paint::Fill(cGoldDeep));
    // The rim comes after header and trim because its stroke, centred on x = 4 and 6 wide, has to
    // cover their side edges.
    svg.RoundRect(4, 4, w - 8, h - 14, r, Paint::Line(cCreamRim, 6));
    for (double x : {40.0, w - 40.0}) {
        svg.Circle(x, headerH * 0.7, 8, svg.Shaded(cGold, headerH * 0.7 - 8, headerH * 0.7 + 8, 2));
    }
}

/// A small train seen from the side, as an emblem (tabs, buttons).
void TrainEmblem(Svg& svg, double x, double y, double s, Colour body) {
    // The emblem is laid out on a grid 80 wide and 44 high, multiplied by s, with (x, y) at its
    // top left. At s = 0.9 it takes about 72 by 40.
    svg.RoundRect(x, y, 70 * s, 34 * s, 9 * s, svg.Shaded(body, y, y + 34 * s, 2.5));
    svg.RoundRect(x + 8 * s, y + 6 * s, 16 * s, 12 * s, 3 * s, Paint::Fill(Colour::Hex(0xcfeaff)));
    svg.RoundRect(x + 30 * s, y + 6 * s, 16 * s, 12 * s, 3 * s, Paint::Fill(Colour::Hex(0xcfeaff)));
    // The nose starts at 52, inside the body, and so covers the body's rounded right end at 70.
    svg.Path(Cat("M", x + 52 * s, " ", y, " H", x + 62 * s, " Q", x + 78 * s, " ", y + 6 * s, " ", x + 80 * s, " ",
                 y + 34 * s, " H", x + 52 * s, "Z"),
             svg.Shaded(body.Lighter(0.1), y, y + 34 * s, 2.5));
    // The wheels are centred 3 below the body's bottom edge, so their upper halves overlap it and
    // they must be drawn after it.
    for (double wx : {14.0, 38.0, 64.0}) {
        svg.Circle(x + wx * s, y + 37 * s, 7 * s, Paint::Fill(Colour::Hex(0x3a3f55)).Stroked(cWhite, 1.5 * s));
    }
}

/// A ticket card with a punched notch, in the given metal.
void TicketCard(Svg& svg, double cx, double cy, double w, double h, Colour metal, Colour band) {
    // The position given is the card's centre, which lets callers tilt the card in place by
    // rotating around the same point.
    const double x = cx - w / 2;
    const double y = cy - h / 2;
    svg.RoundRect(x + 4, y + 8, w, h, 16, Paint::Fill(Colour::Hex(0x1d2038), 0.22));
    svg.RoundRect(x, y, w, h, 16, svg.Shaded(metal, y, y + h, 3.5));
    svg.Rect(x, y + h * 0.28, w, h * 0.2, Paint::Fill(band, 0.9));
    // The notches are painted discs in a fixed cream, not holes, so the background does not show
    // through them. They come after the band because they overlap its lower part, and half of each
    // disc lies outside the card: leave h * 0.12 plus the outline free on both sides.
    svg.Circle(x, cy, h * 0.12, Paint::Fill(Colour::Hex(0xfff6e4)).Stroked(metal.Outline(), 2.5));
    svg.Circle(x + w, cy, h * 0.12, Paint::Fill(Colour::Hex(0xfff6e4)).Stroked(metal.Outline(), 2.5));
    svg.Line(x + w * 0.7, y + 8, x + w * 0.7, y + h - 8, Paint::Line(metal.Darker(0.3), 3).Dashed(8, 7));
    svg.RoundRect(x + 12, y + 10, w - 24, h * 0.16, h * 0.08, Paint::Fill(cWhite, 0.35));
}

/// Two rails over sleepers, in perspective along the canvas.
void RailPiece(Svg& svg, double size, Colour sleeper, Colour metal, double glow) {
    const double c = size / 2;
    // A glow of 0 means none. It has to be drawn before the sleepers, or it would veil them.
    if (glow > 0) {
        shapes::Glow(svg, c, c, size * 0.48, size * 0.42, metal.Lighter(0.4), glow);
    }
    // For size 160 the sleepers start at y = 32, 56, 80, 104 and 128 and the last ends at 142.4,
    // just inside the rails, which run from 16 to 144.
    for (int i = 0; i < 5; ++i) {
        const double y = size * 0.2 + i * size * 0.15;
        svg.RoundRect(size * 0.12, y, size * 0.76, size * 0.09, 5, svg.Shaded(sleeper, y, y + size * 0.09, 2.5));
    }
    for (double x : {size * 0.3, size * 0.66}) {
        svg.RoundRect(x - size * 0.035, size * 0.1, size * 0.07, size * 0.8, 4,
                      svg.Shaded(metal, size * 0.1, size * 0.9, 2.5));
        svg.RoundRect(x - size * 0.012, size * 0.12, size * 0.02, size * 0.76, 2, Paint::Fill(cWhite, 0.6));
    }
}

} // namespace

std::string ShopArtist::ShopPanel() {
    Svg svg(1000, 1720);
    // The header ends at 140 and the well begins at 300, which leaves a free strip between them
    // for the tabs.
    HeaderPanel(svg, 1000, 1720, 140, cNavy);
    // The tab rail and the list's well.
    svg.RoundRect(30, 300, 940, 1396, 28, Paint::Fill(Colour::Hex(0xf1e2c4)).Stroked(Colour::Hex(0xdcc49a), 3));
    return svg.Text();
}

std::string ShopArtist::BuyOtherPanel() {
    Svg svg(820, 960);
    HeaderPanel(svg, 820, 960, 130, Colour::Hex(0xd9480f));
    // The card ends at y = 730, so the lower part of the window stays plain cream.
    svg.RoundRect(40, 170, 740, 560, 28, Paint::Fill(Colour::Hex(0xfffcf5)).Stroked(Colour::Hex(0xeddcbc), 3));
    shapes::Sparkle(svg, 120, 220, 20, cSparkle);
    shapes::Sparkle(svg, 700, 250, 14, cSparkle);
    shapes::Sparkle(svg, 660, 560, 18, cSparkle);
    return svg.Text();
}

std::string ShopArtist::RowPlate() {
    Svg svg(900, 200);
    svg.RoundRect(4, 10, 892, 186, 28, Paint::Fill(Colour::Hex(0x1d2038), 0.15));
    svg.RoundRect(4, 4, 892, 184, 28,
                  Paint::Fill(svg.Linear(0, 4, 0, 188, {{0.0, cWhite}, {1.0, Colour::Hex(0xf6ecd8)}}))
                      .Stroked(Colour::Hex(0xd8c29c), 4));
    // The pale blue box covers x = 20 to 280; the rest of the row is left empty.
    svg.RoundRect(20, 20, 260, 160, 22, Paint::Fill(Colour::Hex(0xe3f1fb)).Stroked(Colour::Hex(0xb9d6ea), 3));
    return svg.Text();
}

std::string ShopArtist::LockPlate() {
    Svg svg(300, 150);
    svg.RoundRect(4, 4, 292, 142, 26,
                  Paint::Fill(svg.Linear(0, 4, 0, 146, {{0.0, Colour::Hex(0x6b7390)}, {1.0, Colour::Hex(0x454c66)}}))
                      .Stroked(Colour::Hex(0x2f3550), 4));
    svg.RoundRect(16, 10, 268, 36, 18, Paint::Fill(cWhite, 0.12));
    return svg.Text();
}

std::string ShopArtist::Lock() {
    Svg svg(100, 100);
    const Colour metal = Colour::Hex(0xf2c23e);
    // The shackle is stroked twice along the same path, 11 wide and then 5, which leaves a darker
    // edge of 3 on either side. Both paths must stay identical. The body follows and hides the
    // open ends at y = 46.
    svg.Path("M30 46 V32 A20 20 0 0 1 70 32 V46", Paint::Line(Colour::Hex(0x9aa4bf), 11));
    svg.Path("M30 46 V32 A20 20 0 0 1 70 32 V46", Paint::Line(Colour::Hex(0xe4e8ee), 5));
    svg.RoundRect(18, 44, 64, 48, 10, svg.Shaded(metal, 44, 92, 3.5));
    svg.Circle(50, 62, 7, Paint::Fill(Colour::Hex(0x5a3d0e)));
    svg.Rect(47, 64, 6, 14, Paint::Fill(Colour::Hex(0x5a3d0e)));
    return svg.Text();
}

std::string ShopArtist::Renew() {
    Svg svg(120, 76);
    svg.Shape(shapes::Star(60, 38, 58, 40, 12), svg.Shaded(Colour::Hex(0xff5a4e), 0, 76, 3));
    // The bar lies over the middle of the star and gives a calm ground for a label.
    svg.RoundRect(14, 20, 92, 36, 18, Paint::Fill(Colour::Hex(0xe2443a)));
    svg.Ellipse(60, 24, 40, 8, Paint::Fill(cWhite, 0.3));
    return svg.Text();
}

std::string ShopArtist::Movie() {
    Svg svg(230, 60);
    shapes::GlossyButton(svg, 230, 60, Colour::Hex(0xffb347), Colour::Hex(0xff7a1a), Colour::Hex(0xc8560f));
    // A film screen with a play sign on the left.
    svg.RoundRect(14, 12, 44, 32, 6, Paint::Fill(cWhite).Stroked(Colour::Hex(0xc8560f), 2));
    svg.Path("M30 19 L44 28 L30 37Z", Paint::Fill(Colour::Hex(0xff7a1a)));
    return svg.Text();
}

std::string ShopArtist::BuyButton() {
    Svg svg(280, 110);
    // HomeBuyButton passes the same three greens; change both together to keep the buttons alike.
    shapes::GlossyButton(svg, 280, 110, Colour::Hex(0x86e07a), Colour::Hex(0x3bb04e), Colour::Hex(0x23813a));
    return svg.Text();
}

std::string ShopArtist::OwnedMark() {
    Svg svg(260, 110);
    // This slab reaches y = 104 while the plate over it stops at 96, so a lip of 8 shows at the
    // bottom.
    svg.RoundRect(4, 8, 252, 96, 44, Paint::Fill(Colour::Hex(0x8c96b4)).Stroked(Colour::Hex(0x5c6580), 4));
    svg.RoundRect(4, 4, 252, 92, 44,
                  Paint::Fill(svg.Linear(0, 4, 0, 96, {{0.0, Colour::Hex(0xc5cde2)}, {1.0, Colour::Hex(0x9aa4bf)}}))
                      .Stroked(Colour::Hex(0x5c6580), 4));
    // A check mark on the left.
    svg.Path("M18 50 L32 64 L56 36", Paint::Line(Colour::Hex(0x2f7a3e), 12));
    // Same path as the stroke before it, at half the width, so 3 of the dark green stays visible
    // on either side.
    svg.Path("M18 50 L32 64 L56 36", Paint::Line(Colour::Hex(0x7ee07a), 6));
    return svg.Text();
}

std::string ShopArtist::ReceiveButton() {
    Svg svg(360, 120);
    shapes::GlossyButton(svg, 360, 120, Colour::Hex(0xffb347), Colour::Hex(0xff7a1a), Colour::Hex(0xc8560f));
    shapes::Sparkle(svg, 320, 30, 12, cSparkle);
    return svg.Text();
}

std::string ShopArtist::Tab(bool on, bool trains) {
    Svg svg(430, 120);
    // The state changes colours and adds the gold strip, never the outline, so switching tabs does
    // not shift the picture.
    const Colour top = on ? Colour::Hex(0x3d57a8) : Colour::Hex(0x9aa4bf);
    const Colour bottom = on ? Colour::Hex(0x22306a) : Colour::Hex(0x6b7390);
    svg.Path("M4 116 V40 A36 36 0 0 1 40 4 H390 A36 36 0 0 1 426 40 V116Z",
             Paint::Fill(svg.Linear(0, 4, 0, 116, {{0.0, top}, {1.0, bottom}})).Stroked(bottom.Outline(), 4));
    svg.Path("M20 40 A22 22 0 0 1 42 18 H388 A22 22 0 0 1 410 40 V46 H20Z", Paint::Fill(cWhite, on ? 0.16 : 0.1));
    if (on) {
        svg.Rect(4, 108, 422, 8, Paint::Fill(cGold));
    }
    if (trains) {
        TrainEmblem(svg, 24, 42, 0.9, on ? Colour::Hex(0xe2443a) : Colour::Hex(0xc7ccd9));
    } else {
        // The rotation centre is also the card's centre, so the card tilts without moving. The
        // group must be closed before the star, which stays upright.
        svg.BeginGroup("rotate(-14 64 64)");
        TicketCard(svg, 64, 64, 76, 48, on ? cGold : Colour::Hex(0xc7ccd9),
                   on ? Colour::Hex(0xe2443a) : Colour::Hex(0x8c96b4));
        svg.EndGroup();
        svg.Shape(shapes::Star(50, 76, 9, 4), Paint::Fill(cWhite, on ? 0.95 : 0.7));
    }
    return svg.Text();
}

std::string ShopArtist::ShopButton() {
    Svg svg(150, 150);
    const Colour lip = Colour::Hex(0xc8560f);
    // The lower disc forms the lip. It ends at 80 + 68 + 2 = 150 with half its outline, exactly
    // the canvas edge, so a larger radius would be cut off.
    svg.Circle(75, 80, 68, Paint::Fill(lip).Stroked(lip.Outline(), 4));
    svg.Circle(75, 72, 68,
               Paint::Fill(svg.Linear(0, 4, 0, 140, {{0.0, Colour::Hex(0xffc163)}, {1.0, Colour::Hex(0xff7a1a)}}))
                   .Stroked(lip.Outline(), 4));
    svg.Ellipse(75, 36, 44, 18, Paint::Fill(svg.Linear(0, 18, 0, 54, {{0.0, cWhite, 0.55}, {1.0, cWhite, 0.08}})));
    // A shop awning over a counter.
    const Colour red = Colour::Hex(0xe2443a);
    // Four stripes of 20 run from x = 35 to 115, red first. The arc goes from right to left with
    // sweep 1, so it bulges downwards to y = 76, and the counter drawn next covers the tips from y
    // = 74.
    for (int i = 0; i < 4; ++i) {
        const double x = 35 + i * 20;
        svg.Path(Cat("M", x, " 48 H", x + 20, " V66 A10 10 0 0 1 ", x, " 66Z"),
                 Paint::Fill(i % 2 == 0 ? red : cWhite).Stroked(red.Darker(0.3), 2));
    }
    svg.RoundRect(40, 74, 70, 40, 6, Paint::Fill(cCream).Stroked(Colour::Hex(0x9a6414), 3));
    svg.Circle(75, 94, 12, svg.Shaded(cGold, 82, 106, 2));
    return svg.Text();
}

std::string ShopArtist::PriceTag() {
    Svg svg(230, 58);
    svg.RoundRect(3, 3, 224, 52, 26, Paint::Fill(Colour::Hex(0x1b2444), 0.85).Stroked(Colour::Hex(0xcfdaf5), 2.5));
    svg.RoundRect(16, 8, 198, 14, 7, Paint::Fill(cWhite, 0.12));
    return svg.Text();
}

std::string ShopArtist::HomeBuyButton() {
    Svg svg(250, 150);
    shapes::GlossyButton(svg, 250, 150, Colour::Hex(0x86e07a), Colour::Hex(0x3bb04e), Colour::Hex(0x23813a));
    // A plus badge in the top-right corner: buying adds a train.
    svg.Circle(222, 26, 20, Paint::Fill(Colour::Hex(0xffd84a)).Stroked(Colour::Hex(0x9a6414), 3));
    // Both bars are centred on (222, 26), the badge's centre; move the three shapes together.
    svg.Rect(212, 23, 20, 6, Paint::Fill(Colour::Hex(0x9a6414)));
    svg.Rect(219, 16, 6, 20, Paint::Fill(Colour::Hex(0x9a6414)));
    return svg.Text();
}

std::string ShopArtist::Ticket(int step) {
    // Bronze, silver and gold, then coloured premium cards and finally a rainbow pass.
    const Colour metals[] = {Colour::Hex(0xd08a4e), Colour::Hex(0xc7ccd9), Colour::Hex(0xf2c23e), Colour::Hex(0x5cc96a),
                             Colour::Hex(0x4a9cf0), Colour::Hex(0x9a6af0), Colour::Hex(0xffd84a), Colour::Hex(0xe6ecf5),
                             Colour::Hex(0x2b3a6b), Colour::Hex(0xff8fb0)};
    // Both tables are read with the same index, so they need ten entries each, in matching order.
    const Colour bands[] = {Colour::Hex(0x8a4b22), Colour::Hex(0x5c6580), Colour::Hex(0xc0392b), Colour::Hex(0x23813a),
                            Colour::Hex(0x1f55a8), Colour::Hex(0x5a3a9e), Colour::Hex(0xc98a1e), Colour::Hex(0x7a8aa8),
                            Colour::Hex(0xf2c23e), Colour::Hex(0xd9480f)};
    // Steps outside 1 to 10 take the nearest end: 0 gives the first ticket and 42 the tenth. The
    // clamp also keeps the table lookups in range.
    const int i = std::clamp(step, 1, 10) - 1;
    Svg svg(160, 160);
    // The index is one less than the step, so the glow starts at step 7 and the sparkle further
    // down at step 9.
    if (i >= 6) {
        shapes::Glow(svg, 80, 80, 76, 64, metals[i].Lighter(0.3), 0.6);
    }
    svg.BeginGroup("rotate(-12 80 80)");
    TicketCard(svg, 80, 82, 128, 84, metals[i], bands[i]);
    svg.EndGroup();
    // One star per two steps on the card, so the ladder reads at a glance.
    for (int s = 0; s < (i + 2) / 2; ++s) {
        // Integer division sets the count: steps 1 and 2 get (0 + 2) / 2 and (1 + 2) / 2, both 1,
        // and step 10 gets 11 / 2 = 5. The row climbs by 4 per star, from (40, 116) to (120, 100)
        // at most.
        svg.Shape(shapes::Star(40 + s * 20, 116 - s * 4, 9, 4), svg.Shaded(Colour::Hex(0xfff2b0), 100, 124, 1.5));
    }
    if (i >= 8) {
        shapes::Sparkle(svg, 134, 34, 14, cSparkle);
    }
    return svg.Text();
}

std::string ShopArtist::Rail(int step) {
    // Same clamp as in Ticket; the two tables below likewise need ten entries each.
    const int i = std::clamp(step, 1, 10) - 1;
    const Colour sleepers[] = {Colour::Hex(0x9a6b45), Colour::Hex(0x8a6a50), Colour::Hex(0x9aa0a8),
                               Colour::Hex(0xb9ad99), Colour::Hex(0xc7ccd9), Colour::Hex(0xdfe6f5),
                               Colour::Hex(0x8f96a8), Colour::Hex(0x3d57a8), Colour::Hex(0x22306a),
                               Colour::Hex(0x2b1f5a)};
    const Colour metals[] = {Colour::Hex(0xb07a4a), Colour::Hex(0x6b7390), Colour::Hex(0x9aa4bf), Colour::Hex(0xc7ccd9),
                             Colour::Hex(0xe4e8ee), Colour::Hex(0x6fb6ff), Colour::Hex(0x5cc96a), Colour::Hex(0x9a6af0),
                             Colour::Hex(0x3fd8ff), Colour::Hex(0xf2c23e)};
    Svg svg(160, 160);
    // The glow begins at step 6 with 0.35 and grows by 0.06 a step to 0.59 at step 10. Lower steps
    // pass 0.0, which RailPiece takes as no glow.
    RailPiece(svg, 160, sleepers[i], metals[i], i >= 5 ? 0.35 + 0.06 * (i - 5) : 0.0);
    for (int s = 0; s < (i + 2) / 2; ++s) {
        svg.Shape(shapes::Star(24 + s * 20, 146, 8, 3.5), svg.Shaded(Colour::Hex(0xfff2b0), 138, 154, 1.5));
    }
    if (i == 9) {
        shapes::Sparkle(svg, 128, 26, 16, cSparkle);
        shapes::Sparkle(svg, 30, 40, 10, cSparkle);
    }
    return svg.Text();
}

void ShopArtist::WriteAll(ArtWriter& writer) {
    const std::string shop = "sprites/shop/";
    writer.Write(shop + "shop_panel.svg", ShopPanel());
    writer.Write(shop + "buyother_panel.svg", BuyOtherPanel());
    writer.Write(shop + "row_plate.svg", RowPlate());
    writer.Write(shop + "lock_plate.svg", LockPlate());
    writer.Write(shop + "lock.svg", Lock());
    writer.Write(shop + "renew.svg", Renew());
    writer.Write(shop + "btn_buy.svg", BuyButton());
    writer.Write(shop + "btn_shop.svg", ShopButton());
    writer.Write(shop + "price_tag.svg", PriceTag());
    // The language pairs share their drawing: the words are labels.
    for (const char* suffix : {"", "_eng"}) {
        // Each suffix draws the picture anew with equal arguments, so the plain and the "_eng"
        // file get the same drawing.
        writer.Write(shop + "movie" + suffix + ".svg", Movie());
        writer.Write(shop + "syoyuuzumibtn" + suffix + ".svg", OwnedMark());
        writer.Write(shop + "btn_uketori" + suffix + ".svg", ReceiveButton());
        writer.Write(shop + "train_on" + suffix + ".svg", Tab(true, true));
        writer.Write(shop + "train_off" + suffix + ".svg", Tab(false, true));
        writer.Write(shop + "sonota_on" + suffix + ".svg", Tab(true, false));
        writer.Write(shop + "sonota_off" + suffix + ".svg", Tab(false, false));
        // This one goes to the UI folder. The explicit std::string is needed because a literal and
        // a char pointer cannot be added.
        writer.Write(std::string("sprites/UI/btn_buytrain") + suffix + ".svg", HomeBuyButton());
    }
    for (int step = 1; step <= 10; ++step) {
        char name[32];
        // Two digits keep the names even, from ticket01.svg to ticket10.svg. The buffer can be
        // reused for the rail because shop + name has already copied the text into a new string.
        std::snprintf(name, sizeof name, "ticket%02d.svg", step);
        writer.Write(shop + name, Ticket(step));
        std::snprintf(name, sizeof name, "rail%02d.svg", step);
        writer.Write(shop + name, Rail(step));
    }
}

} // namespace artgen
