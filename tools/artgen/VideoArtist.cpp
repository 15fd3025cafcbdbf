#include "VideoArtist.h"

#include "Palette.h"
#include "Shapes.h"
#include "Svg.h"
#include "Text.h"

#include <cmath>

namespace artgen {

namespace {

/// Sun rays fanning out from (cx, cy): alternate wedges, fading towards their ends.
void Rays(Svg& svg, double cx, double cy, double reach, int wedges, Colour tint, double opacity) {
    const double half = 180.0 / wedges / 2;
    std::string d;
    for (int i = 0; i < wedges; i += 2) {
        const double a0 = (i * 360.0 / wedges - half) * cPi / 180;
        const double a1 = (i * 360.0 / wedges + half) * cPi / 180;
        d += Cat("M", cx, " ", cy, " L", cx + std::cos(a0) * reach, " ", cy + std::sin(a0) * reach, " L",
                 cx + std::cos(a1) * reach, " ", cy + std::sin(a1) * reach, "Z ");
    }
    svg.Path(d, Paint::Fill(
                    svg.Radial(cx, cy, reach, {{0.0, tint, opacity}, {0.6, tint, opacity * 0.45}, {1.0, tint, 0.0}})));
}

void Cloud(Svg& svg, double x, double y, double s, double opacity) {
    svg.BeginGroup("", opacity);
    svg.Ellipse(x, y + 8 * s, 90 * s, 24 * s, Paint::Fill(Colour::Hex(0xffe0d0)));
    svg.Circle(x - 40 * s, y, 32 * s, Paint::Fill(cWhite));
    svg.Circle(x + 8 * s, y - 18 * s, 44 * s, Paint::Fill(cWhite));
    svg.Circle(x + 52 * s, y, 30 * s, Paint::Fill(cWhite));
    svg.Ellipse(x, y + 6 * s, 86 * s, 20 * s, Paint::Fill(cWhite));
    svg.EndGroup();
}

/// A stone viaduct whose deck top is the rail bed, with arches down to the valley.
void Viaduct(Svg& svg, double deck) {
    const Colour stone = Colour::Hex(0xd9b98f);
    svg.Rect(-10, deck, 1100, 34, svg.Shaded(stone, deck, deck + 34, 3));
    for (int i = 0; i < 9; ++i) {
        const double x = -10 + i * 130;
        svg.Path(Cat("M", x, " ", deck + 32, " L", x + 130, " ", deck + 32, " L", x + 130, " ", deck + 240, " L",
                     x + 108, " ", deck + 240, " L", x + 108, " ", deck + 120, " A43 43 0 0 0 ", x + 22, " ",
                     deck + 120, " L", x + 22, " ", deck + 240, " L", x, " ", deck + 240, "Z"),
                 svg.Shaded(stone.Darker(0.06), deck + 32, deck + 240, 3));
    }
}

/// Sleepers and two rails seen from the side; `top` is the rail top the wheels rest on.
void Rails(Svg& svg, double top) {
    const Colour wood = Colour::Hex(0x9a6b45);
    svg.Rect(-10, top + 6, 1100, 16, Paint::Fill(Colour::Hex(0x8f8473)));
    for (double x = -6; x < 1090; x += 34) {
        svg.RoundRect(x, top + 5, 22, 12, 2, Paint::Fill(wood).Stroked(wood.Outline(), 1.5));
    }
    svg.Rect(-10, top, 1100, 7, Paint::Fill(Colour::Hex(0x4d5260)));
    svg.Rect(-10, top, 1100, 2.5, Paint::Fill(Colour::Hex(0xe4e8ee)));
}

} // namespace

std::string VideoArtist::PromoBackground() {
    Svg svg(1080, 1920);
    // Sunset sky: deep blue at the top through violet to warm orange at the horizon.
    svg.Rect(0, 0, 1080, 1920,
             Paint::Fill(svg.Linear(0, 0, 0, 1320,
                                    {{0.0, Colour::Hex(0x24306e)},
                                     {0.35, Colour::Hex(0x5a58b8)},
                                     {0.7, Colour::Hex(0xf08a7a)},
                                     {1.0, Colour::Hex(0xffd08a)}})));
    Rays(svg, 540, 560, 1100, 28, Colour::Hex(0xfff0c0), 0.35);
    shapes::Glow(svg, 540, 560, 520, 420, Colour::Hex(0xfff0c0), 0.55);
    // Stars still out in the upper sky.
    shapes::Random rnd(31);
    for (int i = 0; i < 46; ++i) {
        const double x = rnd.Range(20, 1060);
        const double y = rnd.Range(130, 520);
        svg.Circle(x, y, rnd.Range(1.5, 3.2), Paint::Fill(cWhite, rnd.Range(0.4, 0.9)));
    }
    shapes::Sparkle(svg, 120, 300, 16, Colour::Hex(0xfff2b0), 0.9);
    shapes::Sparkle(svg, 950, 220, 12, Colour::Hex(0xfff2b0), 0.9);
    Cloud(svg, 170, 820, 1.1, 0.85);
    Cloud(svg, 900, 900, 0.9, 0.8);
    Cloud(svg, 560, 1010, 0.7, 0.6);
    // Far hills in the evening haze, nearer hills greener.
    svg.Path("M-20 1140 L110 1050 L230 1100 L380 990 L520 1090 L650 1020 L800 1110 L930 1030 L1100 1120 L1100 1320 "
             "L-20 1320Z",
             Paint::Fill(Colour::Hex(0x8a78b8)));
    svg.Path("M-20 1220 Q220 1130 460 1200 T900 1180 T1100 1200 L1100 1920 L-20 1920Z",
             Paint::Fill(Colour::Hex(0x5e9f6a)));
    Viaduct(svg, cRailTop + 14);
    Rails(svg, cRailTop);
    // The valley below the viaduct: a river catching the sunset, then the meadow.
    svg.Path("M-20 1560 Q300 1500 600 1560 T1100 1540 L1100 1920 L-20 1920Z", Paint::Fill(Colour::Hex(0x4f9458)));
    svg.Path("M380 1920 Q460 1700 560 1600 L660 1600 Q600 1700 640 1920Z",
             Paint::Fill(svg.Linear(0, 1600, 0, 1920, {{0.0, Colour::Hex(0xffd6a0)}, {1.0, Colour::Hex(0x7cc4ea)}})));
    // Dark bands for the countdown row at the top and the progress bar at the bottom.
    svg.Rect(
        0, 0, 1080, 170,
        Paint::Fill(svg.Linear(0, 0, 0, 170, {{0.0, Colour::Hex(0x0c1030), 0.75}, {1.0, Colour::Hex(0x0c1030), 0.0}})));
    svg.Rect(0, 1700, 1080, 220,
             Paint::Fill(
                 svg.Linear(0, 1700, 0, 1920, {{0.0, Colour::Hex(0x0c1030), 0.0}, {1.0, Colour::Hex(0x0c1030), 0.8}})));
    return svg.Text();
}

void VideoArtist::WriteAll(ArtWriter& writer) { writer.Write("sprites/video/promo_bg.svg", PromoBackground()); }

} // namespace artgen
