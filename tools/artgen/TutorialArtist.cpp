#include "TutorialArtist.h"

#include "Shapes.h"
#include "Svg.h"
#include "Text.h"
#include "TrainArtist.h"
#include "TrainCatalogue.h"

#include <cmath>
#include <string>

namespace artgen {

namespace {

constexpr int cPanelW = 940;
constexpr int cPanelH = 1300;
constexpr double cPictureTop = 200;     ///< below the heading band
constexpr double cPictureBottom = 1040; ///< above the text band

const Colour cNavy = Colour::Hex(0x1d2b53);
const Colour cWhite = Colour::Hex(0xffffff);
const Colour cGold = Colour::Hex(0xf2c23e);
const Colour cCream = Colour::Hex(0xfff8e8);
const Colour cGrass = Colour::Hex(0x7fc47a);
const Colour cRed = Colour::Hex(0xe0483c);

/// One panel's accent: the heading band and the frame.
Colour Accent(int page) {
    switch (page) {
    case 1:
        return Colour::Hex(0xe58a3c);
    case 2:
        return Colour::Hex(0x3fae6a);
    case 3:
        return Colour::Hex(0x3f7fd8);
    case 4:
        return Colour::Hex(0xd9488f);
    default:
        return Colour::Hex(0x9a6ae0);
    }
}

/// The card: frame, heading band, the picture's field of grass and the plain text band.
void Card(Svg& svg, int page) {
    const Colour accent = Accent(page);
    svg.RoundRect(8, 8, cPanelW - 16, cPanelH - 16, 56, svg.Shaded(cCream, 8, cPanelH - 8, 6));
    svg.RoundRect(8, 8, cPanelW - 16, cPanelH - 16, 56, Paint::Line(accent.Darker(0.2), 12));
    svg.RoundRect(40, 36, cPanelW - 80, 128, 40, svg.Shaded(accent, 36, 164, 4));
    svg.RoundRect(70, 50, cPanelW - 140, 22, 11, Paint::Fill(cWhite, 0.3));
    svg.RoundRect(50, cPictureTop, cPanelW - 100, cPictureBottom - cPictureTop, 36,
                  svg.Shaded(cGrass.Lighter(0.35), cPictureTop, cPictureBottom, 3, 0.6));
    svg.RoundRect(50, cPictureBottom + 30, cPanelW - 100, 200, 32, Paint::Fill(cWhite).Stroked(accent.Lighter(0.3), 5));
    // The page's number as pips under the heading: one to five dots.
    for (int i = 0; i < page; ++i) {
        svg.Circle(cPanelW / 2.0 - (page - 1) * 18.0 + i * 36.0, 184, 9, Paint::Fill(accent));
    }
}

const TrainLook& Look(int id) {
    for (const TrainLook& look : TrainCatalogue::All()) {
        if (look.mId == id) {
            return look;
        }
    }
    return TrainCatalogue::All().front();
}

/// One of the game's own trains, as the yard shows it standing, centred at (cx, cy) and `w` wide,
/// with its level as gold dots above it (none for level 0).
void Car(Svg& svg, double cx, double cy, double w, int level, bool rare = false) {
    const double scale = w / TrainArtist::cWidth;
    const double h = TrainArtist::cHeight * scale;
    svg.BeginGroup(Cat("translate(", cx - w / 2, " ", cy - h / 2, ") scale(", scale, ")"));
    TrainArtist::DrawSide(svg, Look(level > 0 ? level : 1), rare ? Variant::eRare : Variant::eNormal);
    svg.EndGroup();
    const double r = w * 0.05;
    const double y = cy - h * 0.42;
    for (int i = 0; i < level; ++i) {
        svg.Circle(cx - (level - 1) * r * 1.3 + i * r * 2.6, y - r * 2.2, r, svg.Shaded(cGold, y - r * 3.2, y, 2.5));
    }
}

/// A train of the game running its laps, seen from above as on the track, centred at (cx, cy) and
/// turned by `degrees` from facing right.
void Runner(Svg& svg, double cx, double cy, double w, int level, double degrees) {
    const double scale = w / TrainArtist::cWidth;
    svg.BeginGroup(Cat("translate(", cx, " ", cy, ") rotate(", degrees, ") scale(", scale, ") translate(",
                       -TrainArtist::cWidth / 2.0, " ", -TrainArtist::cHeight / 2.0, ")"));
    TrainArtist::DrawTop(svg, Look(level), Variant::eNormal);
    svg.EndGroup();
}

/// A parking slot plate under a train.
void Slot(Svg& svg, double cx, double cy, double w) {
    svg.RoundRect(cx - w / 2, cy - 16, w, 32, 12, svg.Shaded(Colour::Hex(0xaab1bd), cy - 16, cy + 16, 3));
    svg.Line(cx - w / 2 + 12, cy, cx + w / 2 - 12, cy, Paint::Line(Colour::Hex(0xd8433c), 4));
}

/// The box new trains come in: brown with a red ribbon, centred at (cx, cy).
void Box(Svg& svg, double cx, double cy, double s) {
    svg.RoundRect(cx - s / 2, cy - s * 0.35, s, s * 0.75, 10,
                  svg.Shaded(Colour::Hex(0xc08a4e), cy - s * 0.35, cy + s * 0.4));
    svg.RoundRect(cx - s * 0.56, cy - s * 0.48, s * 1.12, s * 0.2, 8,
                  svg.Shaded(Colour::Hex(0xd49a5a), cy - s * 0.48, cy - s * 0.28));
    svg.Rect(cx - s * 0.08, cy - s * 0.48, s * 0.16, s * 0.88, Paint::Fill(cRed));
    svg.Ellipse(cx - s * 0.18, cy - s * 0.56, s * 0.18, s * 0.1, Paint::Fill(cRed).Stroked(cRed.Darker(0.3), 3));
    svg.Ellipse(cx + s * 0.18, cy - s * 0.56, s * 0.18, s * 0.1, Paint::Fill(cRed).Stroked(cRed.Darker(0.3), 3));
}

/// A finger tapping at (x, y) from below right, with rings of the tap.
void Finger(Svg& svg, double x, double y) {
    svg.Circle(x, y, 34, Paint::Line(cWhite, 6, 0.9));
    svg.Circle(x, y, 58, Paint::Line(cWhite, 4, 0.6));
    svg.BeginGroup(Cat("rotate(-25 ", x, " ", y, ")"));
    svg.RoundRect(x - 20, y - 6, 40, 120, 20, svg.Shaded(Colour::Hex(0xffe1cc), y, y + 120, 3));
    svg.RoundRect(x - 42, y + 70, 84, 110, 36, svg.Shaded(Colour::Hex(0xffe1cc), y + 70, y + 180, 3));
    svg.EndGroup();
}

/// A thick arrow from (x1, y1) to (x2, y2).
void Arrow(Svg& svg, double x1, double y1, double x2, double y2, Colour colour) {
    svg.Line(x1, y1, x2, y2, Paint::Line(colour.Darker(0.2), 30));
    svg.Line(x1, y1, x2, y2, Paint::Line(colour, 20));
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    const double len = std::sqrt(dx * dx + dy * dy);
    const double ux = dx / len;
    const double uy = dy / len;
    svg.Path(Cat("M", x2 + ux * 40, " ", y2 + uy * 40, " L", x2 - uy * 44, " ", y2 + ux * 44, " L", x2 + uy * 44, " ",
                 y2 - ux * 44, "Z"),
             Paint::Fill(colour).Stroked(colour.Darker(0.2), 5));
}

void Coin(Svg& svg, double cx, double cy, double r) { shapes::RailCoin(svg, cx, cy, r); }

void OpenBoxes(Svg& svg) {
    // A box falls onto its slot, a finger taps it, and a train stands on the next slot.
    Slot(svg, 270, 720, 300);
    svg.Line(270, 330, 270, 430, Paint::Line(cWhite, 8, 0.7).Dashed(20, 16));
    Box(svg, 270, 620, 200);
    Finger(svg, 320, 650);
    Arrow(svg, 460, 620, 560, 620, Colour::Hex(0xe58a3c));
    Slot(svg, 720, 720, 300);
    Car(svg, 720, 650, 260, 1);
    shapes::Sparkle(svg, 610, 520, 30, Colour::Hex(0xfff2b0));
    shapes::Sparkle(svg, 820, 540, 22, Colour::Hex(0xfff2b0));
}

void Merge(Svg& svg) {
    // Two level-1 trains: one dragged onto the other, and the level-2 train they make.
    Slot(svg, 250, 480, 280);
    Car(svg, 250, 420, 230, 1);
    Slot(svg, 690, 480, 280);
    Car(svg, 690, 420, 230, 1);
    Finger(svg, 300, 430);
    Arrow(svg, 380, 400, 560, 400, Colour::Hex(0x3fae6a));
    Arrow(svg, 470, 560, 470, 670, Colour::Hex(0x3fae6a));
    Slot(svg, 470, 900, 360);
    Car(svg, 470, 820, 320, 2);
    shapes::Sparkle(svg, 300, 760, 30, Colour::Hex(0xfff2b0));
    shapes::Sparkle(svg, 660, 740, 26, Colour::Hex(0xfff2b0));
}

void Run(Svg& svg) {
    // The loop of track, a train on it, coins rising from the start area.
    const Colour rail = Colour::Hex(0x8a6a4a);
    svg.RoundRect(140, 300, 660, 640, 200, Paint::Line(rail, 54));
    svg.RoundRect(140, 300, 660, 640, 200, Paint::Line(Colour::Hex(0xd8d0c0), 8).Dashed(14, 22));
    svg.RoundRect(360, 900, 220, 80, 20, Paint::Fill(Colour::Hex(0xffe066)).Stroked(Colour::Hex(0xb08a20), 5));
    Runner(svg, 800, 620, 190, 2, -90);
    Slot(svg, 470, 620, 260);
    Car(svg, 470, 560, 200, 0);
    Arrow(svg, 470, 700, 470, 840, Colour::Hex(0x3f7fd8));
    for (int i = 0; i < 3; ++i) {
        Coin(svg, 320 + i * 150, 420 - (i % 2) * 50, 34);
    }
    svg.Path("M330 470 L330 520 M470 420 L470 470 M610 470 L610 520", Paint::Line(cGold, 6, 0.8));
}

void ShopAndRanks(Svg& svg) {
    // A little shop with a striped awning on the left, the rank badge going up on the right, and
    // a row of new slots below.
    svg.Rect(120, 420, 320, 260, svg.Shaded(Colour::Hex(0xfff1d6), 420, 680));
    for (int i = 0; i < 5; ++i) {
        svg.Path(Cat("M", 100 + i * 72, " 340 L", 172 + i * 72, " 340 L", 172 + i * 72, " 420 Q", 136 + i * 72, " 450 ",
                     100 + i * 72, " 420Z"),
                 Paint::Fill(i % 2 == 0 ? cRed : cWhite).Stroked(cRed.Darker(0.3), 3));
    }
    svg.RoundRect(180, 500, 200, 180, 10, Paint::Fill(Colour::Hex(0xbfe6ff)).Stroked(cNavy, 4));
    Car(svg, 280, 600, 170, 1);
    Coin(svg, 420, 700, 40);
    // Rank badge and arrow.
    svg.Circle(680, 520, 110, svg.Shaded(Colour::Hex(0x2c3e78), 410, 630, 4));
    svg.Circle(680, 520, 92, Paint::Line(cGold, 10));
    svg.Shape(shapes::Star(680, 520, 62, 28), svg.Shaded(cGold, 458, 582, 3, 1.3));
    Arrow(svg, 830, 620, 830, 420, Colour::Hex(0xd9488f));
    // The yard grows: three slots, and two new ones glowing.
    for (int i = 0; i < 5; ++i) {
        const double x = 170 + i * 150;
        if (i >= 3) {
            shapes::Glow(svg, x, 880, 90, 50, Colour::Hex(0xfff2b0), 0.9);
        }
        Slot(svg, x, 880, 130);
    }
    shapes::Sparkle(svg, 620, 820, 22, Colour::Hex(0xfff2b0));
    shapes::Sparkle(svg, 770, 830, 26, Colour::Hex(0xfff2b0));
}

void Rare(Svg& svg) {
    // A plain train and its rare twin shining, and the open train book beside.
    Slot(svg, 250, 520, 280);
    Car(svg, 250, 460, 230, 1);
    Slot(svg, 690, 520, 280);
    Car(svg, 690, 460, 230, 1, true);
    // The book.
    const Colour cover = Colour::Hex(0x2c5fb8);
    svg.Path("M470 760 Q370 720 250 740 L250 980 Q370 960 470 1000Z", svg.Shaded(cWhite, 720, 1000, 4));
    svg.Path("M470 760 Q570 720 690 740 L690 980 Q570 960 470 1000Z", svg.Shaded(cWhite, 720, 1000, 4));
    svg.Path("M240 730 L240 990 Q370 970 470 1012 Q570 970 700 990 L700 730", Paint::Line(cover, 12));
    svg.RoundRect(290, 790, 140, 100, 10, Paint::Fill(Colour::Hex(0xfff2c0)).Stroked(cGold, 4));
    Car(svg, 360, 850, 120, 0, true);
    for (int i = 0; i < 3; ++i) {
        svg.Line(520, 800 + i * 40, 650, 800 + i * 40, Paint::Line(Colour::Hex(0xaab1bd), 8));
    }
    shapes::Sparkle(svg, 470, 700, 34, Colour::Hex(0xfff2b0));
}

} // namespace

std::string TutorialArtist::Balloon() {
    constexpr int w = 900;
    constexpr int h = 460;
    Svg svg(w, h);
    // A rounded bubble with its tail down to the left, towards the navigator.
    svg.Path("M70 20 L830 20 Q880 20 880 70 L880 330 Q880 380 830 380 L300 380 L170 450 L200 380 L70 380 "
             "Q20 380 20 330 L20 70 Q20 20 70 20Z",
             Paint::Fill(cWhite).Stroked(cNavy.Lighter(0.2), 8));
    svg.Path("M70 40 L830 40", Paint::Line(Colour::Hex(0xdde8ff), 6, 0.8));
    return svg.Text();
}

std::string TutorialArtist::Panel(int page) {
    Svg svg(cPanelW, cPanelH);
    Card(svg, page);
    switch (page) {
    case 1:
        OpenBoxes(svg);
        break;
    case 2:
        Merge(svg);
        break;
    case 3:
        Run(svg);
        break;
    case 4:
        ShopAndRanks(svg);
        break;
    default:
        Rare(svg);
        break;
    }
    return svg.Text();
}

void TutorialArtist::WriteAll(ArtWriter& writer) {
    writer.Write("sprites/tutorial/balloon.svg", Balloon());
    for (int page = 1; page <= 5; ++page) {
        const std::string panel = Panel(page);
        // The words are laid over the picture by the window, so both languages share it.
        writer.Write("sprites/tutorial/description" + std::to_string(page) + ".svg", panel);
        writer.Write("sprites/tutorial/tutorial_0" + std::to_string(page) + "_eng.svg", panel);
    }
}

} // namespace artgen
