/*
 * Draws the sprites of the profile window as SVG text and passes them to an ArtWriter. Each sprite
 * function starts an Svg with a fixed canvas, adds shapes from back to front, since later shapes
 * cover earlier ones, and returns the text. The helpers in the unnamed namespace draw into the
 * caller's Svg or return path data, and keep no state between calls. WriteAll ties each drawing to
 * its output path, so a new sprite has to be listed there to be written.
 */
#include "ProfileArtist.h"

#include "Palette.h"
#include "Svg.h"
#include "Text.h"

#include <cmath>

namespace artgen {

namespace {

// The header band, the lit tab, the name field's border and the row mark all take this teal, so
// changing it recolours them together.
const Colour cTeal = Colour::Hex(0x2f9c95);
const Colour cNavy = Colour::Hex(0x1d2b53);

/// A band across the top of a rounded panel: rounded top corners, square bottom.
std::string TopBandPath(double x, double y, double w, double h, double r) {
    // Runs clockwise from the end of the top left corner. It needs w of at least 2r and h of at
    // least r, or the straight edges would double back.
    return Cat("M", x + r, " ", y, " H", x + w - r, " A", r, " ", r, " 0 0 1 ", x + w, " ", y + r, " V", y + h, " H", x,
               " V", y + r, " A", r, " ", r, " 0 0 1 ", x + r, " ", y, "Z");
}

/// A soft round backdrop for an icon of size s.
void IconDisc(Svg& svg, double s, Colour tint) {
    const double c = s / 2;
    // The shadow has the disc's radius but sits 3 lower. For s = 72 that is radius 32 round y =
    // 39, so it ends at 71, just inside the canvas.
    svg.Circle(c, c + 3, c - 4, Paint::Fill(tint.Darker(0.35), 0.35));
    // The gradient's centre lies above the disc's centre, which puts the light at the top.
    svg.Circle(c, c, c - 4,
               Paint::Fill(svg.Radial(c, c * 0.7, s * 0.65, {{0.0, cWhite}, {0.6, tint.Lighter(0.45)}, {1.0, tint}}))
                   .Stroked(tint.Darker(0.2), 3));
}

/// A person's head and shoulders, the emblem of the profile tab.
void Person(Svg& svg, double cx, double cy, double s, Colour colour) {
    // The head spans cy - 27s to cy - s, the same limits its shading gets. The shoulders start at
    // cy + 2s, which leaves a neck gap of 3s.
    svg.Circle(cx, cy - 14 * s, 13 * s, svg.Shaded(colour, cy - 27 * s, cy - 1 * s, 2));
    svg.Path(Cat("M", cx - 24 * s, " ", cy + 24 * s, " Q", cx - 24 * s, " ", cy + 2 * s, " ", cx, " ", cy + 2 * s, " Q",
                 cx + 24 * s, " ", cy + 2 * s, " ", cx + 24 * s, " ", cy + 24 * s, "Z"),
             svg.Shaded(colour, cy + 2 * s, cy + 24 * s, 2));
}

/// A cog with eight teeth, the emblem of the settings tab.
void Cog(Svg& svg, double cx, double cy, double s, Colour colour) {
    std::string d;
    const int teeth = 8;
    for (int i = 0; i < teeth * 4; ++i) {
        // Four points per tooth, 32 in all, 11.25 degrees apart, starting straight up. Points 1
        // and 2 of each four lie on the tip radius 25s, points 0 and 3 on the root radius 19s.
        const double a = (i / 4.0) * 2 * cPi / teeth - cPi / 2;
        const double r = (i % 4 == 1 || i % 4 == 2) ? 25 * s : 19 * s;
        d += Cat(i == 0 ? "M" : " L", cx + std::cos(a) * r, " ", cy + std::sin(a) * r);
    }
    // The hole is two half circles because SVG drops an arc that ends where it starts. The
    // even-odd fill below is what leaves it open.
    d += Cat("Z M", cx + 8 * s, " ", cy, " A", 8 * s, " ", 8 * s, " 0 1 0 ", cx - 8 * s, " ", cy, " A", 8 * s, " ",
             8 * s, " 0 1 0 ", cx + 8 * s, " ", cy, "Z");
    svg.Path(d, svg.Shaded(colour, cy - 25 * s, cy + 25 * s, 2).EvenOdd());
}

} // namespace

std::string ProfileArtist::Panel() {
    Svg svg(940, 1400);
    const double r = 44;
    const double header = 170;
    // The shadow ends at 1398 and the panel at 1392, so 6 units of it show along the bottom.
    svg.RoundRect(0, 8, 940, 1390, r, Paint::Fill(Colour::Hex(0x1d2038), 0.18));
    // The gradient starts at the header's foot because the band covers all above it.
    svg.RoundRect(0, 0, 940, 1392, r, Paint::Fill(svg.Linear(0, header, 0, 1392, {{0.0, cCream}, {1.0, cCreamDeep}})));
    svg.Path(TopBandPath(0, 0, 940, header, r),
             Paint::Fill(svg.Linear(0, 0, 0, header, {{0.0, cTeal.Lighter(0.2)}, {1.0, cTeal.Darker(0.12)}})));
    svg.Path(TopBandPath(14, 10, 912, header * 0.34, r - 10), Paint::Fill(cWhite, 0.12));
    // A row of little rails along the band, the game's mark.
    for (int i = 0; i < 14; ++i) {
        svg.RoundRect(40 + i * 64, header - 34, 36, 9, 4, Paint::Fill(cWhite, 0.16));
    }
    // Centred on y = 170, so it hides the seam between band and body; the deeper gold follows
    // directly at 174.
    svg.Rect(0, header - 4, 940, 8, Paint::Fill(cGold));
    svg.Rect(0, header + 4, 940, 3, Paint::Fill(cGoldDeep));
    // The tabs' strip and, under it, the content area the two pages share.
    svg.Rect(24, 185, 892, 110, Paint::Fill(Colour::Hex(0xe9dcc2), 0.7));
    // Starts at 290 while the tabs' strip ends at 295, so the page overlaps the strip without a
    // gap.
    svg.RoundRect(32, 290, 876, 1070, 28, Paint::Fill(Colour::Hex(0xfffcf5)).Stroked(Colour::Hex(0xeddcbc), 3));
    // Drawn last so that the rim runs over the ends of the band and the gold lines.
    svg.RoundRect(0, 0, 940, 1392, r, Paint::Line(cCreamRim, 6));
    return svg.Text();
}

// The two flags are independent: on picks the colours and the gold foot, settings picks only the
// emblem.
std::string ProfileArtist::Tab(bool on, bool settings) {
    Svg svg(420, 110);
    const Colour top = on ? cTeal.Lighter(0.1) : Colour::Hex(0x9fb3b1);
    const Colour bottom = on ? cTeal.Darker(0.25) : Colour::Hex(0x6f8381);
    svg.Path("M4 106 V38 A34 34 0 0 1 38 4 H382 A34 34 0 0 1 416 38 V106Z",
             Paint::Fill(svg.Linear(0, 4, 0, 106, {{0.0, top}, {1.0, bottom}})).Stroked(bottom.Outline(), 4));
    svg.Path("M20 38 A20 20 0 0 1 40 18 H380 A20 20 0 0 1 400 38 V44 H20Z", Paint::Fill(cWhite, on ? 0.18 : 0.1));
    if (on) {
        // Covers 98 to 106, the foot of the plate, and so has to come after it.
        svg.Rect(4, 98, 412, 8, Paint::Fill(cGold));
    }
    const Colour emblem = on ? Colour::Hex(0xffe08a) : Colour::Hex(0xd3dbda);
    // Both emblems share centre and scale. The cog reaches down to about 85 and the person to 84,
    // clear of the gold foot at 98.
    if (settings) {
        Cog(svg, 62, 56, 1.15, emblem);
    } else {
        Person(svg, 62, 56, 1.15, emblem);
    }
    return svg.Text();
}

std::string ProfileArtist::NameField() {
    Svg svg(800, 120);
    svg.RoundRect(4, 8, 792, 108, 30, Paint::Fill(cNavy, 0.15));
    svg.RoundRect(4, 4, 792, 106, 30, Paint::Fill(cWhite).Stroked(cTeal, 5));
    svg.RoundRect(14, 12, 772, 18, 9, Paint::Fill(Colour::Hex(0xe6f4f2), 0.9));
    svg.Line(40, 92, 700, 92, Paint::Line(Colour::Hex(0xc9e3df), 3));
    return svg.Text();
}

std::string ProfileArtist::RowPlate() {
    Svg svg(800, 130);
    svg.RoundRect(3, 6, 794, 121, 26, Paint::Fill(Colour::Hex(0xc9ad82), 0.35));
    svg.RoundRect(3, 3, 794, 118, 26,
                  Paint::Fill(svg.Linear(0, 3, 0, 121, {{0.0, Colour::Hex(0xfffaf0)}, {1.0, Colour::Hex(0xf6e9cf)}}))
                      .Stroked(Colour::Hex(0xe0c99f), 3));
    // A thin teal mark on the left edge ties the rows to the header.
    svg.RoundRect(14, 24, 10, 82, 5, Paint::Fill(cTeal, 0.8));
    return svg.Text();
}

std::string ProfileArtist::SwitchFrame() {
    Svg svg(300, 100);
    svg.RoundRect(3, 7, 294, 90, 45, Paint::Fill(cNavy, 0.25));
    // The radius of 45 is half the height, which makes the ends full half circles.
    svg.RoundRect(3, 3, 294, 90, 45,
                  Paint::Fill(svg.Linear(0, 3, 0, 93, {{0.0, Colour::Hex(0x7b849e)}, {1.0, Colour::Hex(0x9aa3bb)}}))
                      .Stroked(Colour::Hex(0x4c5573), 4));
    svg.RoundRect(16, 12, 268, 22, 11, Paint::Fill(cNavy, 0.18));
    return svg.Text();
}

std::string ProfileArtist::SwitchFill() {
    Svg svg(300, 100);
    const Colour green = Colour::Hex(0x4fc46a);
    // Same rectangle and radius as the plate in SwitchFrame, so the fill covers it exactly when
    // laid on top; change both together.
    svg.RoundRect(3, 3, 294, 90, 45,
                  Paint::Fill(svg.Linear(0, 3, 0, 93, {{0.0, green.Lighter(0.3)}, {1.0, green.Darker(0.15)}}))
                      .Stroked(green.Darker(0.4), 4));
    svg.RoundRect(18, 10, 264, 26, 13, Paint::Fill(cWhite, 0.3));
    return svg.Text();
}

std::string ProfileArtist::Pencil() {
    Svg svg(72, 72);
    IconDisc(svg, 72, Colour::Hex(0xffd36a));
    // The pencil is drawn lying flat with its tip at the left, then turned about the disc's centre
    // so that the tip points down and left. The coordinates up to EndGroup are those of the flat
    // pencil.
    svg.BeginGroup("rotate(-45 36 36)");
    svg.RoundRect(14, 29, 36, 14, 3, svg.Shaded(Colour::Hex(0xf08a3a), 29, 43, 2));
    // Overlaps the body, which ends at 50, and so hides its rounded right corners.
    svg.Rect(44, 29, 7, 14, Paint::Fill(Colour::Hex(0xc7ccd9)));
    svg.RoundRect(50, 29, 8, 14, 3, Paint::Fill(Colour::Hex(0xff8fb0)));
    svg.Shape({{14, 29}, {14, 43}, {4, 36}}, Paint::Fill(Colour::Hex(0xf3d9b0)).Stroked(Colour::Hex(0x9a6414), 1.5));
    svg.Shape({{8, 33}, {8, 39}, {4, 36}}, Paint::Fill(cNavy));
    svg.EndGroup();
    return svg.Text();
}

std::string ProfileArtist::ClearMark() {
    Svg svg(72, 72);
    svg.Circle(36, 38, 32, Paint::Fill(cNavy, 0.2));
    svg.Circle(36, 36, 32, Paint::Fill(Colour::Hex(0x9aa3bb)).Stroked(Colour::Hex(0x5c6583), 3));
    // One flat bar centred on 36, 36 is drawn twice, turned each way, to make the cross.
    for (double angle : {45.0, -45.0}) {
        svg.BeginGroup(Cat("rotate(", angle, " 36 36)"));
        svg.RoundRect(16, 31, 40, 10, 5, Paint::Fill(cWhite));
        svg.EndGroup();
    }
    return svg.Text();
}

std::string ProfileArtist::IconMusic() {
    Svg svg(110, 110);
    IconDisc(svg, 110, Colour::Hex(0x8fc8ff));
    // One paint serves the stems and both heads, so the shading runs over the whole note instead
    // of starting anew on each part.
    const Paint note = svg.Shaded(cNavy.Lighter(0.15), 24, 86, 2);
    // Both stems and the slanted beam form one outline. The stems' right edges, 50 and 80, meet
    // the right edges of the heads.
    svg.Path("M44 30 L80 22 V70 H74 V36 L50 41 V78 H44Z", note);
    svg.Ellipse(38, 78, 12, 9, note);
    svg.Ellipse(68, 70, 12, 9, note);
    return svg.Text();
}

std::string ProfileArtist::IconSound() {
    Svg svg(110, 110);
    IconDisc(svg, 110, Colour::Hex(0xffc98f));
    const Paint body = svg.Shaded(cNavy.Lighter(0.15), 34, 76, 2);
    svg.Path("M24 45 H38 L58 28 V82 L38 65 H24Z", body);
    for (int i = 0; i < 2; ++i) {
        // Each wave is a half circle bulging right, its ends 2rr apart: radius 14 runs from y = 41
        // to 69, radius 26 from 29 to 81.
        const double rr = 14 + i * 12;
        svg.Path(Cat("M", 64 + i * 2, " ", 55 - rr, " A", rr, " ", rr, " 0 0 1 ", 64 + i * 2, " ", 55 + rr),
                 Paint::Line(cNavy.Lighter(0.15), 6));
    }
    return svg.Text();
}

std::string ProfileArtist::EmptySlot() {
    Svg svg(116, 116);
    svg.Circle(58, 58, 50, Paint::Fill(Colour::Hex(0xefe4cc), 0.8));
    svg.Circle(58, 58, 48, Paint::Line(Colour::Hex(0xb9a47e), 5).Dashed(14, 9));
    // Two bars of 44 by 12, both centred on 58, 58, form the plus.
    svg.RoundRect(52, 36, 12, 44, 6, Paint::Fill(Colour::Hex(0xc9b58f), 0.8));
    svg.RoundRect(36, 52, 44, 12, 6, Paint::Fill(Colour::Hex(0xc9b58f), 0.8));
    return svg.Text();
}

void ProfileArtist::WriteAll(ArtWriter& writer) {
    const std::string folder = "sprites/profile/";
    writer.Write(folder + "profile_panel.svg", Panel());
    writer.Write(folder + "name_field.svg", NameField());
    writer.Write(folder + "row_plate.svg", RowPlate());
    writer.Write(folder + "switch_frame.svg", SwitchFrame());
    writer.Write(folder + "switch_fill.svg", SwitchFill());
    writer.Write(folder + "icon_edit.svg", Pencil());
    writer.Write(folder + "icon_clear.svg", ClearMark());
    writer.Write(folder + "icon_bgm.svg", IconMusic());
    writer.Write(folder + "icon_se.svg", IconSound());
    // The language pairs share their drawing: the words are labels.
    for (const char* suffix : {"", "_eng"}) {
        // The empty suffix gives main_on.svg and the other main_on_eng.svg, so four drawings
        // become eight files.
        writer.Write(folder + "main_on" + suffix + ".svg", Tab(true, false));
        writer.Write(folder + "main_off" + suffix + ".svg", Tab(false, false));
        writer.Write(folder + "settei_on" + suffix + ".svg", Tab(true, true));
        writer.Write(folder + "settei_off" + suffix + ".svg", Tab(false, true));
    }
    // Lies outside the profile folder, hence the full path.
    writer.Write("sprites/UI/soubimaru.svg", EmptySlot());
}

} // namespace artgen
