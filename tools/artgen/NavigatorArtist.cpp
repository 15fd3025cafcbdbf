#include "NavigatorArtist.h"

#include "Palette.h"
#include "Shapes.h"
#include "Svg.h"
#include "Text.h"

#include <cmath>

namespace artgen {

namespace {

constexpr int cW = 560;
constexpr int cH = 800;

// Eye centres shared by the open eyes and the blink lids so the overlay lines up exactly.
constexpr double cEyeY = 336;
constexpr double cEyeLeftX = 230;
constexpr double cEyeRightX = 330;
constexpr double cEyeRx = 24;
constexpr double cEyeRy = 28;
constexpr double cFaceTop = 196; ///< face outline top and bottom, also the span of its skin gradient
constexpr double cFaceBottom = 456;

const Colour cSkin = Colour::Hex(0xffe1cc);
const Colour cHair = Colour::Hex(0x7a4a32);
const Colour cNavy = Colour::Hex(0x2c3e78);
const Colour cLash = Colour::Hex(0x3a2420);

/// The waist (the belt's top) and the jacket's hem: the figure is drawn whole, down to the hem,
/// inside her picture, so that she ends in a finished jacket wherever the picture is placed.
constexpr double cWaist = 700;
constexpr double cHem = 790;

/// Centre line of an arm hanging at her side, from the shoulder down to the wrist; `side` is -1
/// for her right (the picture's left), +1 for her left.
Poly HangingArm(double side) {
    const auto x = [side](double offset) { return 280 + side * offset; };
    Poly arm{{x(128), 540}};
    geom::AppendCubic(arm, {x(128), 540}, {x(150), 580}, {x(164), 640}, {x(166), 724}, 12);
    return arm;
}

/// A hanging sleeve with its gold cuff and white glove, drawn behind the jacket so that the
/// sleeve grows out of the shoulder.
void Arm(Svg& svg, double side) {
    const Poly arm = HangingArm(side);
    svg.Polyline(arm, Paint::Line(cNavy.Outline(), 74));
    svg.Polyline(arm, Paint::Line(cNavy, 66));
    svg.Path(Cat("M", 280 + side * 150, " 600 Q", 280 + side * 160, " 650 ", 280 + side * 160, " 700"),
             Paint::Line(cNavy.Lighter(0.25), 10, 0.5));
    const double wrist = 280 + side * 166;
    svg.RoundRect(wrist - 36, 716, 72, 22, 8, svg.Shaded(cGold, 716, 738, 3, 1.3));
    svg.Ellipse(wrist, 758, 28, 26, svg.Shaded(cWhite, 732, 784, 3));
    svg.Path(Cat("M", wrist - 12, " 748 L", wrist - 12, " 772 M", wrist, " 746 L", wrist, " 774 M", wrist + 12,
                 " 748 L", wrist + 12, " 772"),
             Paint::Line(Colour::Hex(0xd8dde8), 2.5));
}

void Body(Svg& svg, bool rightArm = true, bool leftArm = true) {
    // The arms at her sides (a raised one is drawn by its pose), then the jacket fitted to the
    // waist, the belt and the jacket's skirt down to its hem; shirt, collar, tie, buttons and
    // gold trim over it.
    if (rightArm) {
        Arm(svg, -1.0);
    }
    if (leftArm) {
        Arm(svg, 1.0);
    }
    Paint jacket = Paint::Fill(
        svg.Linear(0, 484, 0, cHem, {{0.0, cNavy.Lighter(0.32)}, {0.45, cNavy}, {1.0, cNavy.Darker(0.12)}}));
    jacket.mStroke = cNavy.Outline().Str();
    jacket.mStrokeWidth = 4;
    svg.Path("M160 516 L236 484 L324 484 L400 516 Q426 566 412 640 Q402 690 388 712 L172 712 Q158 690 148 640 "
             "Q134 566 160 516Z",
             jacket);
    // The skirt below the belt, open at the front, with a gold trim along its hem.
    svg.Path("M176 716 L384 716 L402 784 Q280 800 158 784Z", svg.Shaded(cNavy.Darker(0.06), 716, cHem, 4));
    svg.Path("M280 722 L280 794", Paint::Line(cNavy.Darker(0.4), 4));
    svg.Path("M164 778 Q280 794 396 778", Paint::Line(cGold, 5));
    // The belt and its buckle.
    svg.RoundRect(168, cWaist, 224, 24, 8, svg.Shaded(Colour::Hex(0x1b2140), cWaist, cWaist + 24, 3));
    svg.RoundRect(262, cWaist - 3, 36, 30, 6, Paint::Fill(cGold.Darker(0.1)).Stroked(cGold.Darker(0.35), 3));
    svg.RoundRect(270, cWaist + 5, 20, 14, 3, Paint::Fill(Colour::Hex(0x1b2140)));
    Paint seam = Paint::Line(cNavy.Darker(0.3), 4);
    svg.Path("M166 560 Q154 630 176 700", seam);
    svg.Path("M394 560 Q406 630 384 700", seam);
    svg.Path("M236 484 L280 600 L324 484Z", svg.Shaded(Colour::Hex(0xf4f7fb), 484, 600, 3));
    svg.Path("M232 482 L262 474 L280 528 L250 548Z", svg.Shaded(cWhite, 474, 548, 3));
    svg.Path("M328 482 L298 474 L280 528 L310 548Z", svg.Shaded(cWhite, 474, 548, 3));
    const Colour tie = Colour::Hex(0xe0483c);
    svg.Path("M268 520 L292 520 L288 540 L272 540Z", svg.Shaded(tie, 520, 540, 2.5));
    svg.Path("M272 540 L288 540 L298 604 L280 622 L262 604Z", svg.Shaded(tie, 540, 622, 2.5));
    // Lapels.
    svg.Path("M250 548 L280 660 L234 560 Z", Paint::Fill(cNavy.Darker(0.15)));
    svg.Path("M310 548 L280 660 L326 560 Z", Paint::Fill(cNavy.Darker(0.15)));
    svg.Path("M250 548 L280 660 L310 548", Paint::Line(cNavy.Darker(0.4), 3));
    // Two rows of buttons between the lapels' end and the belt.
    for (double y : {648.0, 684.0}) {
        for (double x : {254.0, 306.0}) {
            svg.Circle(x, y, 9, svg.Shaded(cGold, y - 9, y + 9, 2.5, 1.3));
        }
    }
    // Shoulder boards and a blank name badge.
    svg.BeginGroup("rotate(-22 150 530)");
    svg.RoundRect(104, 518, 92, 24, 10, svg.Shaded(cGold, 518, 542, 3, 1.3));
    svg.EndGroup();
    svg.BeginGroup("rotate(22 410 530)");
    svg.RoundRect(364, 518, 92, 24, 10, svg.Shaded(cGold, 518, 542, 3, 1.3));
    svg.EndGroup();
    svg.RoundRect(352, 596, 64, 22, 5, svg.Shaded(cGold, 596, 618, 2.5, 1.3));
    svg.RoundRect(358, 602, 52, 4, 2, Paint::Fill(cWhite, 0.5));
}

void Head(Svg& svg) {
    // Hair behind the head.
    svg.Path("M144 312 Q136 172 280 164 Q424 172 416 312 L424 452 Q408 482 374 466 L364 340 L196 340 L186 466 "
             "Q152 482 136 452Z",
             svg.Shaded(cHair, 164, 482, 4));
    // Neck with a soft shadow under the jaw.
    svg.RoundRect(248, 404, 64, 96, 24, svg.Shaded(cSkin.Darker(0.08), 404, 500, 3));
    svg.Path("M250 430 Q280 456 310 430 L310 452 Q280 470 250 452Z", Paint::Fill(Colour::Hex(0xe9b89c), 0.7));
    // Ears and face.
    for (double x : {170.0, 390.0}) {
        svg.Ellipse(x, 340, 15, 21, svg.Shaded(cSkin, 319, 361, 3));
    }
    svg.Path("M168 300 Q166 392 220 432 Q250 454 280 456 Q310 454 340 432 Q394 392 392 300 Q390 200 280 196 "
             "Q170 200 168 300Z",
             svg.Shaded(cSkin, cFaceTop, cFaceBottom, 4));
    // Blush and nose.
    svg.Ellipse(204, 386, 22, 11, Paint::Fill(Colour::Hex(0xff9aa8), 0.45));
    svg.Ellipse(356, 386, 22, 11, Paint::Fill(Colour::Hex(0xff9aa8), 0.45));
    svg.Path("M278 366 Q282 374 276 378", Paint::Line(Colour::Hex(0xe0a088), 3));
    // Eyebrows.
    svg.Path("M204 298 Q228 288 252 296", Paint::Line(cHair.Darker(0.2), 5));
    svg.Path("M308 296 Q332 288 356 298", Paint::Line(cHair.Darker(0.2), 5));
}

void FrontHair(Svg& svg) {
    // Fringe with pointed locks, and side locks framing the cheeks.
    svg.Path("M166 252 Q170 214 280 210 Q390 214 394 252 L394 300 Q378 270 362 290 Q346 258 324 284 Q306 254 286 280 "
             "Q264 254 246 282 Q226 258 206 290 Q190 266 166 302Z",
             svg.Shaded(cHair, 210, 302, 4));
    svg.Path("M168 262 Q156 350 182 414 Q186 352 200 300Z", svg.Shaded(cHair, 262, 414, 3));
    svg.Path("M392 262 Q404 350 378 414 Q374 352 360 300Z", svg.Shaded(cHair, 262, 414, 3));
    svg.Path("M236 226 Q262 218 290 222", Paint::Line(cHair.Lighter(0.35), 5, 0.8));
}

void Cap(Svg& svg) {
    const Colour capNavy = cNavy.Darker(0.05);
    svg.Path("M148 240 Q136 150 280 128 Q424 150 412 240Z", svg.Shaded(capNavy, 128, 240, 4));
    svg.Path("M186 168 Q280 136 374 168", Paint::Line(capNavy.Lighter(0.3), 5, 0.6));
    svg.RoundRect(160, 212, 240, 32, 12, svg.Shaded(capNavy.Darker(0.2), 212, 244, 3));
    svg.Path("M168 224 Q280 214 392 224", Paint::Line(cGold, 5));
    // Glossy visor.
    const Colour visor = Colour::Hex(0x1b2140);
    svg.Path("M164 240 Q280 224 396 240 Q406 262 384 268 Q280 252 176 268 Q154 262 164 240Z",
             svg.Shaded(visor, 224, 268, 3, 1.5));
    svg.Path("M190 246 Q280 236 350 244", Paint::Line(cWhite, 3, 0.45));
    // Badge: a golden wheel with two little wings.
    svg.Path("M256 188 Q226 176 212 186 Q230 196 256 198Z", svg.Shaded(cGold, 176, 198, 2.5, 1.3));
    svg.Path("M304 188 Q334 176 348 186 Q330 196 304 198Z", svg.Shaded(cGold, 176, 198, 2.5, 1.3));
    svg.Circle(280, 190, 22, svg.Shaded(cGold, 168, 212, 3, 1.3));
    svg.Circle(280, 190, 14, Paint::Fill(cGold.Darker(0.25)));
    for (int i = 0; i < 6; ++i) {
        const double a = i * cPi / 3;
        svg.Line(280, 190, 280 + std::cos(a) * 14, 190 + std::sin(a) * 14, Paint::Line(cGold.Lighter(0.2), 3));
    }
    svg.Circle(280, 190, 5, Paint::Fill(cGold.Lighter(0.3)));
}

void OpenEye(Svg& svg, double cx, bool left) {
    const double cy = cEyeY;
    svg.Ellipse(cx, cy, cEyeRx, cEyeRy, Paint::Fill(cWhite).Stroked(Colour::Hex(0xd9a58a), 2));
    svg.Ellipse(cx, cy + 3, 18, 24,
                Paint::Fill(svg.Linear(
                    0, cy - 21, 0, cy + 27,
                    {{0.0, Colour::Hex(0x4a2a22)}, {0.6, Colour::Hex(0x8a4a2e)}, {1.0, Colour::Hex(0xd08a4a)}})));
    svg.Ellipse(cx, cy + 4, 9, 13, Paint::Fill(Colour::Hex(0x2a1814)));
    svg.Circle(cx - 7, cy - 7, 6.5, Paint::Fill(cWhite));
    svg.Circle(cx + 7, cy + 12, 3, Paint::Fill(cWhite, 0.9));
    // Upper lash line with a flick at the outer corner.
    const double outer = left ? -1.0 : 1.0;
    svg.Path(Cat("M", cx - 25, " ", cy - 8, " Q", cx, " ", cy - 38, " ", cx + 25, " ", cy - 8), Paint::Line(cLash, 6));
    svg.Path(Cat("M", cx + outer * 23, " ", cy - 12, " L", cx + outer * 29, " ", cy - 16), Paint::Line(cLash, 4));
}

/// Closed lid over an open eye: skin covering the whole eye and lash, with the closed lash line.
void Lid(Svg& svg, double cx, bool left) {
    const double cy = cEyeY;
    // Same gradient as the face (Head) so the lid melts into the skin around it.
    svg.Ellipse(cx, cy - 2, cEyeRx + 10, cEyeRy + 6, Paint::Fill(svg.TopLit(cSkin, cFaceTop, cFaceBottom)));
    const double outer = left ? -1.0 : 1.0;
    svg.Path(Cat("M", cx - 24, " ", cy + 2, " Q", cx, " ", cy + 18, " ", cx + 24, " ", cy + 2),
             Paint::Line(cLash, 5.5));
    svg.Path(Cat("M", cx + outer * 22, " ", cy + 4, " L", cx + outer * 30, " ", cy + 10), Paint::Line(cLash, 3.5));
}

void HappyEye(Svg& svg, double cx) {
    svg.Path(Cat("M", cx - 22, " ", cEyeY + 6, " Q", cx, " ", cEyeY - 22, " ", cx + 22, " ", cEyeY + 6),
             Paint::Line(cLash, 7));
}

/// Centre line of the saluting arm: shoulder, out to the elbow, back up to the wrist at the cap's brim.
Poly ArmLine() {
    Poly arm{{150, 560}};
    geom::AppendCubic(arm, {150, 560}, {104, 540}, {72, 490}, {70, 424}, 12);
    geom::AppendCubic(arm, {70, 424}, {68, 364}, {118, 320}, {166, 300}, 12);
    return arm;
}

/// The whole sleeve, drawn behind the body so it grows out of the shoulder.
void SleeveBehind(Svg& svg) {
    const Poly arm = ArmLine();
    svg.Polyline(arm, Paint::Line(cNavy.Outline(), 74));
    svg.Polyline(arm, Paint::Line(cNavy, 66));
}

/// The forearm again in front of the hair, then the cuff and the flat hand touching the visor. The fill
/// pass starts further back than the outline pass so no seam shows at the elbow.
void ForearmInFront(Svg& svg) {
    const Poly arm = ArmLine();
    const Poly forearm(arm.begin() + 12, arm.end());
    const Poly fill(arm.begin() + 6, arm.end());
    svg.Polyline(forearm, Paint::Line(cNavy.Outline(), 74));
    svg.Polyline(fill, Paint::Line(cNavy, 66));
    svg.Path("M80 470 Q76 430 84 400", Paint::Line(cNavy.Lighter(0.25), 10, 0.55));
    svg.BeginGroup("rotate(-28 160 302)");
    svg.RoundRect(150, 266, 20, 72, 8, svg.Shaded(cGold, 266, 338, 3, 1.3));
    svg.EndGroup();
    svg.BeginGroup("rotate(48 200 262)");
    svg.RoundRect(180, 212, 42, 84, 20, svg.Shaded(cSkin, 212, 296, 3));
    svg.Path("M193 224 L193 262 M203 220 L203 262 M213 224 L213 262", Paint::Line(Colour::Hex(0xe0a088), 2.5));
    svg.EndGroup();
}

} // namespace

std::string NavigatorArtist::Normal() {
    Svg svg(cW, cH);
    Body(svg);
    Head(svg);
    OpenEye(svg, cEyeLeftX, true);
    OpenEye(svg, cEyeRightX, false);
    svg.Path("M262 400 Q280 424 298 400 Q280 406 262 400Z",
             Paint::Fill(Colour::Hex(0xc24a52)).Stroked(Colour::Hex(0x8a2f38), 2.5));
    svg.Path("M270 410 Q280 418 290 410 Q280 408 270 410Z", Paint::Fill(Colour::Hex(0xff8a96)));
    FrontHair(svg);
    Cap(svg);
    return svg.Text();
}

std::string NavigatorArtist::Happy() {
    Svg svg(cW, cH);
    SleeveBehind(svg);
    Body(svg, false, true);
    Head(svg);
    HappyEye(svg, cEyeLeftX);
    HappyEye(svg, cEyeRightX);
    svg.Path("M250 396 Q280 444 310 396 Q280 404 250 396Z",
             Paint::Fill(Colour::Hex(0xc24a52)).Stroked(Colour::Hex(0x8a2f38), 2.5));
    svg.Path("M262 418 Q280 434 298 418 Q280 412 262 418Z", Paint::Fill(Colour::Hex(0xff8a96)));
    svg.Path("M256 398 Q280 404 304 398 L300 404 Q280 408 260 404Z", Paint::Fill(cWhite));
    FrontHair(svg);
    Cap(svg);
    ForearmInFront(svg);
    shapes::Sparkle(svg, 450, 200, 20, Colour::Hex(0xfff2b0));
    shapes::Sparkle(svg, 480, 300, 12, Colour::Hex(0xfff2b0));
    return svg.Text();
}

std::string NavigatorArtist::Surprised() {
    Svg svg(cW, cH);
    Body(svg);
    Head(svg);
    OpenEye(svg, cEyeLeftX, true);
    OpenEye(svg, cEyeRightX, false);
    // Eyebrows raised high over the open eyes.
    svg.Path("M206 284 Q228 270 250 280", Paint::Line(cHair.Darker(0.2), 5));
    svg.Path("M310 280 Q332 270 354 284", Paint::Line(cHair.Darker(0.2), 5));
    svg.Ellipse(280, 412, 15, 19, Paint::Fill(Colour::Hex(0x9a3040)).Stroked(Colour::Hex(0x7a2430), 2.5));
    svg.Ellipse(280, 420, 9, 7, Paint::Fill(Colour::Hex(0xff8a96)));
    FrontHair(svg);
    Cap(svg);
    // Three strokes of surprise beside the cap, and a drop of sweat.
    const Colour burst = Colour::Hex(0xffd84a);
    svg.Line(440, 150, 470, 104, Paint::Line(burst.Darker(0.1), 10));
    svg.Line(458, 190, 514, 170, Paint::Line(burst.Darker(0.1), 10));
    svg.Line(420, 122, 420, 70, Paint::Line(burst.Darker(0.1), 10));
    svg.Path("M410 300 Q398 326 410 338 Q424 326 410 300Z",
             Paint::Fill(Colour::Hex(0x9fdcff)).Stroked(Colour::Hex(0x4a9ad0), 2.5));
    return svg.Text();
}

std::string NavigatorArtist::Pointing() {
    Svg svg(cW, cH);
    // The raised arm behind the body, up to the right.
    Poly arm{{410, 560}};
    geom::AppendCubic(arm, {410, 560}, {462, 540}, {494, 470}, {496, 400}, 12);
    geom::AppendCubic(arm, {496, 400}, {498, 340}, {480, 300}, {470, 270}, 12);
    svg.Polyline(arm, Paint::Line(cNavy.Outline(), 74));
    svg.Polyline(arm, Paint::Line(cNavy, 66));
    Body(svg, true, false);
    Head(svg);
    OpenEye(svg, cEyeLeftX, true);
    HappyEye(svg, cEyeRightX); // a wink
    svg.Path("M254 398 Q280 436 306 398 Q280 406 254 398Z",
             Paint::Fill(Colour::Hex(0xc24a52)).Stroked(Colour::Hex(0x8a2f38), 2.5));
    svg.Path("M264 414 Q280 428 296 414 Q280 410 264 414Z", Paint::Fill(Colour::Hex(0xff8a96)));
    FrontHair(svg);
    Cap(svg);
    // Gold cuff, fist and the pointing finger.
    svg.RoundRect(446, 262, 52, 22, 8, svg.Shaded(cGold, 262, 284, 3, 1.3));
    svg.Ellipse(472, 238, 30, 28, svg.Shaded(cSkin, 210, 266, 3));
    svg.RoundRect(462, 150, 22, 84, 11, svg.Shaded(cSkin, 150, 234, 3));
    svg.Path("M452 240 L492 240", Paint::Line(Colour::Hex(0xe0a088), 2.5));
    shapes::Sparkle(svg, 510, 118, 22, Colour::Hex(0xfff2b0));
    shapes::Sparkle(svg, 430, 96, 12, Colour::Hex(0xfff2b0));
    return svg.Text();
}

std::string NavigatorArtist::Blink() {
    Svg svg(cW, cH);
    Lid(svg, cEyeLeftX, true);
    Lid(svg, cEyeRightX, false);
    return svg.Text();
}

void NavigatorArtist::WriteAll(ArtWriter& writer) {
    writer.Write("sprites/NavChar/navi_a1.svg", Normal());
    writer.Write("sprites/NavChar/navi_a2.svg", Happy());
    writer.Write("sprites/NavChar/navi_eye.svg", Blink());
    // The tutorial's poses: greeting, saluting, surprised, pointing.
    writer.Write("sprites/tutorial/navi_a1.svg", Normal());
    writer.Write("sprites/tutorial/navi_a2.svg", Happy());
    writer.Write("sprites/tutorial/navi_b1.svg", Surprised());
    writer.Write("sprites/tutorial/navi_b2.svg", Pointing());
}

} // namespace artgen
