#include "CutinArtist.h"

#include "BackgroundArtist.h"
#include "Palette.h"
#include "Shapes.h"
#include "Svg.h"
#include "Text.h"

namespace artgen {

namespace {

constexpr int cW = 1080;
constexpr int cH = 620;
const Colour cNavy = Colour::Hex(0x1d2b53);

/// The accent of each stage: a warm town, an afternoon city, a neon night.
Colour Accent(int stage) {
    switch (stage) {
    case 2:
        return Colour::Hex(0xe58a3c);
    case 3:
        return Colour::Hex(0xff8f6a);
    default:
        return Colour::Hex(0x9a7aff);
    }
}

} // namespace

std::string CutinArtist::Stage(int stage) {
    Svg svg(cW, cH);
    const Colour accent = Accent(stage);
    // The new stage itself: its background from the top of the sky down into the ground, a little
    // larger than on the yard so that the skyline fills the strip.
    svg.Rect(0, 0, cW, cH, Paint::Fill(cNavy));
    svg.BeginGroup("translate(-54 -10) scale(1.1)");
    BackgroundArtist::DrawStage(svg, stage);
    svg.EndGroup();
    // Speed lines racing across: the announcement arrives at full speed.
    shapes::Random rnd(900 + static_cast<unsigned>(stage));
    for (int i = 0; i < 16; ++i) {
        const double y = rnd.Range(40, cH - 60);
        const double x = rnd.Range(-200, cW);
        const double length = rnd.Range(160, 420);
        svg.Line(x, y, x + length, y, Paint::Line(cWhite, rnd.Range(3, 8), rnd.Range(0.25, 0.55)));
    }
    // Gold rails along both edges, like the track's, with sleeper marks.
    for (double y : {0.0, static_cast<double>(cH - 30)}) {
        svg.Rect(0, y, cW, 30, svg.Shaded(cGold, y, y + 30, 0.0));
        svg.Rect(0, y + (y > 0 ? 0 : 26), cW, 4, Paint::Fill(cGold.Darker(0.45)));
        for (double x = 12; x < cW; x += 48) {
            svg.RoundRect(x, y + 9, 26, 12, 4, Paint::Fill(cGold.Darker(0.25), 0.8));
        }
    }
    // The tag of the first line, slanted like a station sign.
    svg.Path("M56 112 L742 112 L712 210 L40 210Z", Paint::Fill(cWhite, 0.94).Stroked(accent, 6));
    svg.Path("M56 112 L92 112 L60 210 L40 210Z", Paint::Fill(accent));
    // The ribbon of the second line.
    svg.Path(Cat("M0 384 L", cW, " 370 L", cW, " 572 L0 586Z"), Paint::Fill(cNavy, 0.82));
    svg.Path(Cat("M0 384 L", cW, " 370"), Paint::Line(accent, 8));
    svg.Path(Cat("M0 586 L", cW, " 572"), Paint::Line(accent, 8));
    // Stage pips on the right: one lit star per stage reached.
    for (int i = 1; i <= 4; ++i) {
        const double cx = 790 + (i - 1) * 70;
        const bool lit = i <= stage;
        if (lit) {
            shapes::Glow(svg, cx, 160, 44, 44, Colour::Hex(0xfff2b0), 0.7);
        }
        svg.Shape(shapes::Star(cx, 162, 30, 13),
                  lit ? svg.Shaded(cGold, 132, 192, 3) : Paint::Fill(Colour::Hex(0x8a93a8), 0.85).Stroked(cNavy, 3));
    }
    shapes::Sparkle(svg, 760, 360, 18, Colour::Hex(0xfff2b0));
    shapes::Sparkle(svg, 110, 330, 12, Colour::Hex(0xfff2b0));
    return svg.Text();
}

void CutinArtist::WriteAll(ArtWriter& writer) {
    for (int stage = 2; stage <= 4; ++stage) {
        writer.Write(Cat("sprites/cutin/stage0", stage, ".svg"), Stage(stage));
    }
}

} // namespace artgen
