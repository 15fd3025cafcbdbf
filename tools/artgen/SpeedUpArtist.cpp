/*
 * Draws the double-speed pictures as SVG text and writes them under fixed names, the Japanese
 * versions without a suffix. Lettering is made of strokes: GlyphOf gives a letter's path,
 * WordWidth measures a word so it can be centred, and Word draws it. Button and CutinPicture
 * combine this lettering with discs, ribbons and streaks, while Effect pairs the train with
 * streaks alone. Within a picture the order of calls is the stacking order. The streaks come from
 * a generator seeded on each call, so nothing is carried over from one picture to the next.
 */
#include "SpeedUpArtist.h"

#include "Palette.h"
#include "Shapes.h"
#include "Svg.h"
#include "Text.h"
#include "UiArtist.h"

#include <cmath>
#include <string>
#include <vector>

namespace artgen {

namespace {

// Used for the dark edge behind the dial and the needle; it is not the navy of the shop's window.
const Colour cNavy = Colour::Hex(0x1d2b53);
const Colour cOrange = Colour::Hex(0xff8a1e);
const Colour cRed = Colour::Hex(0xe2443a);
const Colour cBlue = Colour::Hex(0x2f7ae0);

/// One letter of the stroke lettering: path data in a box one unit high (y down) and its advance.
struct Glyph {
    // Not explicit on purpose of use: GlyphOf returns plain braced lists, which would stop
    // compiling with an explicit constructor. Most letters leave the rings out.
    Glyph(std::string path, double advance, std::vector<double> rings = {})
        : mPath(std::move(path)), mAdvance(advance), mRings(std::move(rings)) {}
    std::string mPath;
    double mAdvance = 0.8;
    /// Small round marks (a handakuten): centre x, centre y, radius.
    std::vector<double> mRings;
};

// Names are matched exactly, including case. An unknown name gives an empty path with an advance
// of 0.5, so a misspelt letter shows up as a gap and not as an error.
Glyph GlyphOf(const std::string& name) {
    if (name == "S") {
        return {"M0.62 0.17 Q0.52 0.02 0.34 0.02 Q0.07 0.02 0.07 0.26 Q0.07 0.46 0.36 0.5 Q0.66 0.55 0.66 0.75 Q0.66 "
                "0.98 0.36 0.98 Q0.12 0.98 0.03 0.8",
                0.78};
    }
    if (name == "P") {
        return {"M0.08 0.98 L0.08 0.02 L0.38 0.02 Q0.66 0.02 0.66 0.28 Q0.66 0.54 0.38 0.54 L0.08 0.54", 0.76};
    }
    // The second M lifts the pen, so the middle bar is a stroke of its own within the same path.
    if (name == "E") {
        return {"M0.6 0.02 L0.08 0.02 L0.08 0.98 L0.6 0.98 M0.08 0.5 L0.52 0.5", 0.72};
    }
    if (name == "D") {
        return {"M0.08 0.02 L0.08 0.98 L0.3 0.98 Q0.7 0.98 0.7 0.5 Q0.7 0.02 0.3 0.02 Z", 0.82};
    }
    // A small letter: it begins at y = 0.4, so it stands lower than the figure beside it.
    if (name == "x") {
        return {"M0.08 0.4 L0.52 0.92 M0.52 0.4 L0.08 0.92", 0.66};
    }
    if (name == "2") {
        return {"M0.08 0.24 Q0.12 0.02 0.35 0.02 Q0.62 0.02 0.62 0.26 Q0.62 0.46 0.36 0.66 L0.06 0.98 L0.66 0.98",
                0.76};
    }
    if (name == "su") { // ス
        return {"M0.12 0.12 L0.74 0.12 Q0.6 0.58 0.08 0.94 M0.46 0.58 L0.86 0.94", 0.96};
    }
    if (name == "pi") { // ピ
        return {"M0.16 0.06 L0.16 0.8 Q0.16 0.94 0.32 0.94 L0.82 0.94 M0.16 0.5 L0.66 0.32", 0.98, {0.8, 0.12, 0.1}};
    }
    if (name == "bar") { // ー
        return {"M0.08 0.52 L0.9 0.52", 0.98};
    }
    // The last two short strokes are the voicing marks at the upper right.
    if (name == "do") { // ド
        return {"M0.3 0.04 L0.3 0.98 M0.3 0.42 L0.7 0.62 M0.62 0.06 L0.7 0.22 M0.8 0.02 L0.88 0.18", 0.96};
    }
    return {"", 0.5};
}

/// The width of a word at height h.
double WordWidth(const std::vector<std::string>& glyphs, double h, double spacing = 0.1) {
    // Adds a gap after every letter and takes the last one off again. SPEED at h = 18 gives (3.8 +
    // 5 * 0.1) * 18 = 77.4, less 1.8, so 75.6. The spacing must be the one later given to Word, or
    // the word will not be centred. An empty list gives a negative width.
    double w = 0;
    for (const std::string& g : glyphs) {
        w += (GlyphOf(g).mAdvance + spacing) * h;
    }
    return w - spacing * h;
}

/// Draws a word of stroke letters with its top left at (x, y), h high: an edge stroke, then the
/// letter stroke over it, then a pale shine along the top of each stroke.
void Word(Svg& svg, const std::vector<std::string>& glyphs, double x, double y, double h, Colour face, Colour edge,
          double weight = 0.17, double spacing = 0.1) {
    // The whole word is drawn once in the edge colour and then once in the face colour. With both
    // strokes drawn letter by letter, the edge of one letter could cover the face of its
    // neighbour.
    for (int pass = 0; pass < 2; ++pass) {
        double at = x;
        for (const std::string& name : glyphs) {
            const Glyph glyph = GlyphOf(name);
            // The scale applies to stroke widths too, so weights are fractions of the letter
            // height and a word keeps its look at any size.
            svg.BeginGroup(Cat("translate(", at, " ", y, ") scale(", h, ")"));
            // The edge is 0.1 wider, which shows as 0.05 on either side: 6 units for letters 120
            // high.
            const Paint paint = pass == 0 ? Paint::Line(edge, weight + 0.1) : Paint::Line(face, weight);
            svg.Path(glyph.mPath, paint);
            // The rings are a flat list in groups of three. Testing i + 2 against the size skips
            // an incomplete group and also works for an empty list, where subtracting from the
            // unsigned size would wrap round.
            for (std::size_t i = 0; i + 2 < glyph.mRings.size(); i += 3) {
                svg.Circle(glyph.mRings[i], glyph.mRings[i + 1], glyph.mRings[i + 2],
                           pass == 0 ? Paint::Line(edge, weight * 0.55 + 0.08) : Paint::Line(face, weight * 0.55));
            }
            svg.EndGroup();
            // The position is kept in canvas units, outside the scaled group, so the advance has
            // to be multiplied by h here.
            at += (glyph.mAdvance + spacing) * h;
        }
    }
}

// These are names for GlyphOf, not text to print; a new entry needs a branch there.
std::vector<std::string> SpeedWord(bool japanese) {
    return japanese ? std::vector<std::string>{"su", "pi", "bar", "do"}
                    : std::vector<std::string>{"S", "P", "E", "E", "D"};
}

/// A gold token with "x2" on it, as on the video buttons.
void TimesTwoToken(Svg& svg, double cx, double cy, double r) {
    svg.Circle(cx, cy + r * 0.1, r, Paint::Fill(Colour::Hex(0x9a6414), 0.5));
    svg.Circle(cx, cy, r, svg.Shaded(cGold, cy - r, cy + r, 2.5, 1.3));
    const double h = r * 1.05;
    const std::vector<std::string> glyphs{"x", "2"};
    // The tight spacing of 0.02 is passed both here and to Word. For r = 22 the letters are 23.1
    // high and about 33 wide, inside a disc 44 across.
    const double w = WordWidth(glyphs, h, 0.02);
    Word(svg, glyphs, cx - w / 2, cy - h * 0.56, h, Colour::Hex(0x7a3a00), Colour::Hex(0xffe9a0), 0.15, 0.02);
}

/// Horizontal speed lines streaming left from x0, in bands between y0 and y1.
void SpeedLines(Svg& svg, double x0, double x1, double y0, double y1, int count, unsigned seed, Colour colour,
                double opacity, double shift = 0) {
    shapes::Random rnd(seed);
    // The random calls stand in a fixed order: row, length, start, width, opacity. Adding or
    // moving one changes the streaks for a given seed.
    for (int i = 0; i < count; ++i) {
        // The height is split into equal bands with one streak near the middle of each, so the
        // streaks stay spread out. With 12 streaks from 30 to 230 the first sits at 38.3, give or
        // take 6.
        const double y = y0 + (y1 - y0) * (i + 0.5) / count + rnd.Range(-6, 6);
        const double length = rnd.Range(0.25, 0.6) * (x1 - x0);
        // The remainder wraps a shifted streak back into the span: over 0 to 520, a start of 450
        // shifted by 140 gives 590 and lands at 70. This needs x1 above x0, and a shift that is
        // not negative, since fmod keeps the sign.
        const double start = std::fmod(rnd.Range(0, x1 - x0) + shift, x1 - x0) + x0;
        const double width = rnd.Range(3, 9);
        // The left end is cut at x0, so a streak that starts near the left edge comes out short.
        svg.Line(start, y, std::max(x0, start - length), y, Paint::Line(colour, width, opacity * rnd.Range(0.5, 1.0)));
    }
}

/// A bullet train's nose racing right: a long white body with a blue window band and stripe, its
/// nose at (nx, cy).
void BulletTrain(Svg& svg, double nx, double cy, double length, double height) {
    const double x0 = nx - length;
    const double top = cy - height / 2;
    const double bottom = cy + height / 2;
    // The roof runs flat until 42 percent of the length before the nose, then curves down to a
    // point 22 percent of the height above the floor. With the nose at 440, a length of 380, a
    // height of 110 and cy = 140, the curve goes from (280.4, 85) to (440, 170.8).
    const std::string body =
        Cat("M", x0, " ", top, " L", nx - length * 0.42, " ", top, " Q", nx - length * 0.05, " ", top, " ", nx, " ",
            bottom - height * 0.22, " L", nx, " ", bottom, " L", x0, " ", bottom, "Z");
    svg.Path(body, svg.Shaded(Colour::Hex(0xf4f7fb), top, bottom, 4, 1.2));
    // The window band, following the nose.
    svg.Path(Cat("M", x0, " ", top + height * 0.22, " L", nx - length * 0.42, " ", top + height * 0.22, " Q",
                 nx - length * 0.16, " ", top + height * 0.22, " ", nx - length * 0.08, " ", top + height * 0.46, " L",
                 x0, " ", top + height * 0.46, "Z"),
             Paint::Fill(svg.Linear(0, top + height * 0.22, 0, top + height * 0.46,
                                    {{0.0, Colour::Hex(0x3d57a8)}, {1.0, Colour::Hex(0x22306a)}})));
    // The test looks at a window's left edge, so the last one may reach up to 24 past the middle.
    // The band stays straight for another 8 percent of the length, which is enough for lengths
    // above 300; the trains here use 320 and 380.
    for (double wx = x0 + 18; wx < nx - length * 0.5; wx += 40) {
        svg.RoundRect(wx, top + height * 0.26, 24, height * 0.14, 4, Paint::Fill(Colour::Hex(0x9fd4ff), 0.55));
    }
    // Both stripes lie below the point where the nose curve ends, so they can run straight to near
    // the front without leaving the body.
    svg.Rect(x0, bottom - height * 0.2, length * 0.98, height * 0.09, Paint::Fill(cBlue));
    svg.Rect(x0, bottom - height * 0.1, length * 0.98, height * 0.05, Paint::Fill(cGold));
    // The headlight.
    svg.Circle(nx - length * 0.04, bottom - height * 0.14, height * 0.05, Paint::Fill(Colour::Hex(0xfff3a0)));
}

} // namespace

std::string SpeedUpArtist::Button(bool running, bool japanese) {
    Svg svg(150, 150);
    const double cx = 75;
    const double cy = 75;
    const Colour top = running ? Colour::Hex(0xffb347) : Colour::Hex(0x6fb6ff);
    const Colour bottom = running ? cRed : cBlue;
    const Colour lip = running ? Colour::Hex(0xa82d26) : Colour::Hex(0x1f55a8);
    if (running) {
        // Drawn first so that the disc covers its middle and it shows as a halo.
        shapes::Glow(svg, cx, cy, 75, 75, Colour::Hex(0xffd060), 0.85);
    }
    svg.Circle(cx, cy + 5, 62, Paint::Fill(lip).Stroked(lip.Outline(), 4));
    svg.Circle(cx, cy, 62,
               Paint::Fill(svg.Linear(0, 13, 0, 137, {{0.0, top}, {1.0, bottom}})).Stroked(lip.Outline(), 4));
    svg.Ellipse(cx, 38, 40, 18, Paint::Fill(svg.Linear(0, 20, 0, 56, {{0.0, cWhite, 0.5}, {1.0, cWhite, 0.06}})));
    // The speedometer: a white dial arc with ticks, a red zone at its right end, and the needle.
    const double dx = cx;
    const double dy = 80;
    const double r = 38;
    // Turns a dial angle into a point. As y grows downwards, angles run clockwise from the right:
    // 200 is at the left, 270 at the top and 340 at the right.
    auto at = [&](double degrees, double radius) {
        const double a = degrees * cPi / 180;
        return Pt{dx + std::cos(a) * radius, dy + std::sin(a) * radius};
    };
    // The dial spans 140 degrees, less than a half circle, so the large-arc flag in the paths is
    // 0; sweep 1 takes the arc over the top.
    const Pt a0 = at(200, r);
    const Pt a1 = at(340, r);
    svg.Path(Cat("M", a0.x, " ", a0.y, " A", r, " ", r, " 0 0 1 ", a1.x, " ", a1.y), Paint::Line(cNavy, 11, 0.5));
    svg.Path(Cat("M", a0.x, " ", a0.y, " A", r, " ", r, " 0 0 1 ", a1.x, " ", a1.y), Paint::Line(cWhite, 7));
    // The red zone runs from 305 to 340 degrees, the last quarter of the dial.
    const Pt z0 = at(305, r);
    svg.Path(Cat("M", z0.x, " ", z0.y, " A", r, " ", r, " 0 0 1 ", a1.x, " ", a1.y), Paint::Line(cRed, 7));
    for (int i = 0; i <= 6; ++i) {
        // Seven ticks make six gaps of about 23.3 degrees. The 140.0 matters: whole-number
        // division would give 23 and leave the last tick at 338.
        const double d = 200 + i * (140.0 / 6);
        const Pt p = at(d, r - 8);
        const Pt q = at(d, r - 15);
        svg.Line(p.x, p.y, q.x, q.y, Paint::Line(cWhite, 3, 0.9));
    }
    // Running, the needle points to 328, inside the red zone; idle, to 232, about a quarter of the
    // way up.
    const Pt tip = at(running ? 328 : 232, r - 6);
    svg.Line(dx, dy, tip.x, tip.y, Paint::Line(cNavy, 8));
    svg.Line(dx, dy, tip.x, tip.y, Paint::Line(running ? Colour::Hex(0xfff3a0) : cWhite, 4));
    // The hub comes after the needle to hide where its strokes begin.
    svg.Circle(dx, dy, 7, svg.Shaded(cGold, dy - 7, dy + 7, 2));
    if (running) {
        // Speed lines trailing off the dial to the left.
        for (int i = 0; i < 3; ++i) {
            svg.Line(22, 58 + i * 12, 40 - i * 4, 58 + i * 12, Paint::Line(cWhite, 3.5, 0.8));
        }
    }
    // The word under the dial.
    const std::vector<std::string> word = SpeedWord(japanese);
    // The Japanese word is about 83.6 wide at height 20 and SPEED 75.6 at 18. Both fit the disc,
    // which is still about 93 wide at y = 116, where the taller word ends.
    const double h = japanese ? 20 : 18;
    const double w = WordWidth(word, h);
    Word(svg, word, cx - w / 2, 96, h, cWhite, running ? Colour::Hex(0x8a2a10) : Colour::Hex(0x183a7a), 0.2);
    TimesTwoToken(svg, 121, 29, 22);
    if (running) {
        shapes::Sparkle(svg, 30, 30, 9, cSparkle);
    }
    return svg.Text();
}

std::string SpeedUpArtist::Panel() {
    Svg svg(900, 1000);
    const Colour cream = Colour::Hex(0xfff6e4);
    const Colour rim = Colour::Hex(0xc9ad82);
    svg.RoundRect(4, 10, 892, 986, 40, Paint::Fill(Colour::Hex(0x1d2038), 0.18));
    // The gradient starts at 140, the header's lower edge, because the part above is covered.
    svg.RoundRect(4, 4, 892, 986, 40,
                  Paint::Fill(svg.Linear(0, 140, 0, 990, {{0.0, cream}, {1.0, Colour::Hex(0xf8ead0)}})));
    // An orange header band, 140 tall, with speed streaks across it.
    svg.Path("M44 4 H856 A40 40 0 0 1 896 44 V140 H4 V44 A40 40 0 0 1 44 4Z",
             Paint::Fill(svg.Linear(0, 4, 0, 140, {{0.0, Colour::Hex(0xffb347)}, {1.0, Colour::Hex(0xf0641e)}})));
    // The streaks get shorter row by row from both ends, on the left from 140 down to 36, and
    // leave the middle of the header free.
    for (int i = 0; i < 5; ++i) {
        const double y = 28 + i * 22;
        svg.Line(30 + i * 17, y, 170 - i * 9, y, Paint::Line(cWhite, 5, 0.35));
        svg.Line(880 - i * 13, y + 6, 740 + i * 11, y + 6, Paint::Line(cWhite, 5, 0.35));
    }
    svg.Path("M48 14 H852 A30 30 0 0 1 882 44 V60 H18 V44 A30 30 0 0 1 48 14Z", Paint::Fill(cWhite, 0.12));
    svg.Rect(4, 136, 892, 8, Paint::Fill(cGold));
    svg.Rect(4, 144, 892, 3, Paint::Fill(Colour::Hex(0xc98a1e)));
    svg.RoundRect(36, 176, 828, 788, 26, Paint::Fill(Colour::Hex(0xfffcf5)).Stroked(Colour::Hex(0xeddcbc), 3));
    // A pale sky-blue stage behind the flip-book, with faint streaks.
    svg.RoundRect(
        70, 196, 760, 300, 24,
        Paint::Fill(svg.Linear(0, 196, 0, 496, {{0.0, Colour::Hex(0xd8efff)}, {1.0, Colour::Hex(0xf2f9ff)}})));
    // The area is 20 narrower than the stage on both sides, so the streaks do not run over its
    // edge.
    SpeedLines(svg, 90, 810, 220, 470, 9, 5, Colour::Hex(0xb5d8f5), 0.7);
    // Drawn late so that the rim covers the side edges of the header and the trim.
    svg.RoundRect(4, 4, 892, 986, 40, Paint::Line(rim, 6));
    for (double x : {40.0, 860.0}) {
        svg.Circle(x, 100, 8, svg.Shaded(cGold, 92, 108, 2));
    }
    return svg.Text();
}

std::string SpeedUpArtist::Timer() {
    Svg svg(460, 150);
    svg.RoundRect(4, 10, 452, 136, 40, Paint::Fill(Colour::Hex(0x0d1430), 0.35));
    svg.RoundRect(4, 4, 452, 136, 40,
                  Paint::Fill(svg.Linear(0, 4, 0, 140, {{0.0, Colour::Hex(0x3d57a8)}, {1.0, Colour::Hex(0x1b2450)}}))
                      .Stroked(Colour::Hex(0x9a6414), 4));
    // An inner line set 8 inside the plate's edge, with its corner radius reduced by the same 8 so
    // the curves stay parallel.
    svg.RoundRect(12, 12, 436, 120, 32, Paint::Line(cGold, 4));
    svg.RoundRect(40, 18, 380, 30, 15, Paint::Fill(cWhite, 0.12));
    return svg.Text();
}

std::string SpeedUpArtist::Effect(int frame) {
    Svg svg(520, 260);
    // Any frame number other than 2 gives the first picture.
    const bool second = frame == 2;
    // Wind behind the train: the streaks move on between the two pictures.
    SpeedLines(svg, 0, 520, 30, 230, 12, 11, Colour::Hex(0x5fa8e8), 0.8, second ? 140 : 0);
    // Both pictures use the same seed for this layer, and likewise for the one before, so the
    // streaks match and just their shift differs: 60 here against 140 there. A different seed per
    // picture would make them jump at random.
    SpeedLines(svg, 0, 520, 50, 210, 7, 29, cWhite, 0.9, second ? 90 : 30);
    // The train moves 30 between the pictures, which gives the flip-book its forward jolt.
    const double nose = second ? 470 : 440;
    BulletTrain(svg, nose, 140, 380, 110);
    // Rails under it.
    svg.Rect(0, 204, 520, 8, Paint::Fill(Colour::Hex(0x6f6a64)));
    svg.Rect(0, 204, 520, 3, Paint::Fill(Colour::Hex(0xe4e8ee)));
    if (second) {
        shapes::Sparkle(svg, 490, 70, 22, cSparkle);
        shapes::Sparkle(svg, 410, 40, 12, cSparkle, 0.8);
    } else {
        shapes::Sparkle(svg, 470, 96, 14, cSparkle, 0.9);
    }
    return svg.Text();
}

std::string SpeedUpArtist::CutinBand() {
    Svg svg(1080, 520);
    // Partly see-through, so what lies behind the band is dimmed and not hidden.
    svg.Rect(0, 0, 1080, 520, Paint::Fill(Colour::Hex(0x10183a), 0.72));
    svg.Rect(0, 0, 1080, 10, Paint::Fill(cGold));
    svg.Rect(0, 510, 1080, 10, Paint::Fill(cGold));
    SpeedLines(svg, 0, 1080, 30, 490, 16, 3, Colour::Hex(0x6f8fe0), 0.45);
    return svg.Text();
}

std::string SpeedUpArtist::CutinPicture(bool japanese) {
    Svg svg(1000, 440);
    // A slanted ribbon, orange to red, with a white edge.
    const std::string ribbon = "M80 40 L990 40 L920 400 L10 400Z";
    // The ribbon's shape moved by (8, 12). Its corner at 998 nearly touches the canvas edge, so a
    // larger offset would be cut off.
    svg.Path("M88 52 L998 52 L928 412 L18 412Z", Paint::Fill(Colour::Hex(0x3a1200), 0.35));
    svg.Path(ribbon,
             Paint::Fill(svg.Linear(0, 40, 0, 400,
                                    {{0.0, Colour::Hex(0xffc24a)}, {0.5, cOrange}, {1.0, Colour::Hex(0xd8321e)}}))
                 .Stroked(cWhite, 10));
    SpeedLines(svg, 40, 960, 70, 370, 10, 17, cWhite, 0.35);
    // The train bursting out of the ribbon's left end.
    BulletTrain(svg, 330, 300, 320, 120);
    // The words: the speed word on the upper line, a big "x2" beside it.
    const std::vector<std::string> word = SpeedWord(japanese);
    const double h = japanese ? 130 : 120;
    const double w = WordWidth(word, h);
    const double x = japanese ? 330 : 360;
    // Centres the word in a field 560 wide, then moves it 60 to the left. SPEED is 504 wide, so it
    // starts at 360 + 28 - 60 = 328; the Japanese word is 543.4 wide and starts at about 278.
    Word(svg, word, x + (560 - w) / 2 - 60, 70, h, cWhite, Colour::Hex(0x7a1a00), 0.16);
    const std::vector<std::string> times{"x", "2"};
    // At 170 high this is about 248 wide and ends near x = 888, inside the ribbon, whose right
    // edge slants to about 926 at that depth.
    Word(svg, times, 640, 200, 170, Colour::Hex(0xffe35a), Colour::Hex(0x7a1a00), 0.17, 0.04);
    shapes::Sparkle(svg, 930, 120, 30, cSparkle);
    shapes::Sparkle(svg, 600, 350, 16, cSparkle, 0.8);
    return svg.Text();
}

void SpeedUpArtist::WriteAll(ArtWriter& writer) {
    // The first argument is the running state and the second the language; swapping them compiles
    // but puts the wrong picture under the name.
    writer.Write("sprites/UI/btn_speedx2.svg", Button(false, true));
    writer.Write("sprites/UI/btn_speedx2_on.svg", Button(true, true));
    writer.Write("sprites/UI/btn_speedx2_eng.svg", Button(false, false));
    writer.Write("sprites/UI/btn_speedx2_on_eng.svg", Button(true, false));
    // Drawn by UiArtist. The shop writes its own movie.svg, but to a different folder, so the two
    // do not overwrite each other.
    writer.Write("sprites/UI/movie.svg", UiArtist::ButtonVideo(true));
    writer.Write("sprites/window/speedup_panel.svg", Panel());
    writer.Write("sprites/window/speedup_timer.svg", Timer());
    writer.Write("sprites/speedup/kouka_1.svg", Effect(1));
    writer.Write("sprites/speedup/kouka_2.svg", Effect(2));
    writer.Write("sprites/speedup/cutin_band.svg", CutinBand());
    writer.Write("sprites/speedup/ui_cutin_speedx2_pic.svg", CutinPicture(true));
    writer.Write("sprites/speedup/ui_cutin_speedx2_pic_eng.svg", CutinPicture(false));
}

} // namespace artgen
