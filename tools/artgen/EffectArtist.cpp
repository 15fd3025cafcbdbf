/*
 * Draws small effect sprites as SVG text, each on its own canvas, and writes them under
 * sprites/effect/. The two cloud sprites share one helper and differ only in colours and opacity,
 * while the other shapes come from the shapes helpers or from plain circles and rectangles. Shapes
 * are painted back to front, so the order of the drawing calls decides what stays visible.
 */
#include "EffectArtist.h"

#include "Palette.h"
#include "Shapes.h"
#include "Svg.h"

namespace artgen {

namespace {

/// A cloud of overlapping soft circles, lighter on top.
void Cloud(Svg& svg, Colour base, Colour shade, double opacity) {
    struct Blob {
        double mX, mY, mR;
    };
    const Blob blobs[] = {{34, 56, 22}, {62, 56, 22}, {48, 40, 24}, {28, 42, 16}, {68, 42, 15}, {48, 62, 20}};
    // The opacity belongs to the group, so overlapping circles blend as one picture and do not
    // build up denser patches.
    svg.BeginGroup("", opacity);
    // All shades go down before any body. In a single loop, the shade of a later blob would darken
    // the lit body of an earlier one. With the 3 px drop and the 1 px smaller body, 4 px of shade
    // show below a blob.
    for (const Blob& b : blobs) {
        svg.Circle(b.mX, b.mY + 3, b.mR, Paint::Fill(shade));
    }
    for (const Blob& b : blobs) {
        svg.Circle(b.mX, b.mY, b.mR - 1,
                   Paint::Fill(svg.Radial(b.mX - b.mR * 0.3, b.mY - b.mR * 0.4, b.mR * 1.4,
                                          {{0.0, base.Lighter(0.5)}, {0.7, base}, {1.0, base.Mix(shade, 0.4)}})));
    }
    svg.EndGroup();
}

} // namespace

std::string EffectArtist::Star() {
    Svg svg(64, 64);
    // The star reaches 29 px from its centre at y 34, which gives the gradient below its span of 5
    // to 63.
    const Poly star = shapes::Star(32, 34, 29, 13);
    svg.Shape(star, Paint::Fill(
                        svg.Linear(
                            0, 5, 0, 63,
                            {{0.0, Colour::Hex(0xfff6a0)}, {0.5, Colour::Hex(0xffd23a)}, {1.0, Colour::Hex(0xf7a21e)}}))
                        .Stroked(Colour::Hex(0xc97a12), 3));
    svg.Shape(shapes::Star(29, 30, 9, 4), Paint::Fill(cWhite, 0.6));
    return svg.Text();
}

std::string EffectArtist::Spark() {
    Svg svg(48, 48);
    shapes::Glow(svg, 24, 24, 22, 22, cWhite, 0.6);
    svg.Path(shapes::TwinkleData(24, 24, 22), Paint::Fill(cWhite, 0.95));
    svg.Path(shapes::TwinkleData(24, 24, 10), Paint::Fill(cWhite));
    return svg.Text();
}

std::string EffectArtist::Glow() {
    Svg svg(128, 128);
    // The circle touches the canvas edges, so its alpha has to reach 0 at radius 64 or a hard rim
    // would show. The middle stop makes it fall faster than a straight fade, 0.55 instead of 0.65
    // at 35 percent.
    svg.Circle(64, 64, 64,
               Paint::Fill(svg.Radial(64, 64, 64, {{0.0, cWhite, 1.0}, {0.35, cWhite, 0.55}, {1.0, cWhite, 0.0}})));
    return svg.Text();
}

std::string EffectArtist::Puff() {
    Svg svg(96, 96);
    Cloud(svg, Colour::Hex(0xffffff), Colour::Hex(0xd8e0ea), 0.92);
    return svg.Text();
}

std::string EffectArtist::Dust() {
    Svg svg(96, 96);
    Cloud(svg, Colour::Hex(0xd9b98f), Colour::Hex(0xa8835e), 0.85);
    return svg.Text();
}

std::string EffectArtist::Confetti() {
    Svg svg(24, 14);
    svg.RoundRect(1, 1, 22, 12, 3, Paint::Fill(svg.Linear(0, 1, 0, 13, {{0.0, cWhite}, {1.0, Colour::Hex(0xe8e8e8)}})));
    return svg.Text();
}

std::string EffectArtist::Coin() {
    Svg svg(64, 64);
    shapes::RailCoin(svg, 32, 31, 28);
    return svg.Text();
}

std::string EffectArtist::Ring() {
    Svg svg(128, 128);
    // Both strokes share radius 58, so the wide faint one leaves a 2 px soft edge on each side of
    // the solid one. It ends at 62, inside the canvas half-width of 64.
    svg.Circle(64, 64, 58, Paint::Line(cWhite, 8, 0.35));
    svg.Circle(64, 64, 58, Paint::Line(cWhite, 4));
    return svg.Text();
}

void EffectArtist::WriteAll(ArtWriter& writer) {
    writer.Write("sprites/effect/star.svg", Star());
    writer.Write("sprites/effect/spark.svg", Spark());
    writer.Write("sprites/effect/glow.svg", Glow());
    writer.Write("sprites/effect/puff.svg", Puff());
    writer.Write("sprites/effect/dust.svg", Dust());
    writer.Write("sprites/effect/confetti.svg", Confetti());
    writer.Write("sprites/effect/coin.svg", Coin());
    writer.Write("sprites/effect/ring.svg", Ring());
}

} // namespace artgen
