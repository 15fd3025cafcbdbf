/*
 * Draws the four pictures of the developer tools as SVG text and passes them to the writer. Each
 * picture function fills its own canvas from back to front and returns the markup, so later shapes
 * cover earlier ones. The functions share no state beyond constant colours, and WriteAll pairs
 * each result with its file name under one folder.
 */
#include "DebugArtist.h"

#include "Palette.h"
#include "Svg.h"
#include "Text.h"

namespace artgen {

namespace {

const Colour cSlate = Colour::Hex(0x4a5670);

} // namespace

std::string DebugArtist::Panel() {
    Svg svg(940, 1360);
    svg.RoundRect(4, 4, 932, 1352, 40, Paint::Fill(svg.Linear(0, 140, 0, 1352, {{0.0, cCream}, {1.0, cCreamDeep}})));
    // Slate header band, 140 tall, following the rounded top corners.
    svg.Path("M44 4 H896 A40 40 0 0 1 936 44 V140 H4 V44 A40 40 0 0 1 44 4Z",
             Paint::Fill(svg.Linear(0, 4, 0, 140, {{0.0, cSlate.Lighter(0.2)}, {1.0, cSlate.Darker(0.15)}})));
    svg.Rect(4, 136, 932, 6, Paint::Fill(cGold));
    // Stroked last so the rim covers the square ends of the gold rule. Half of the 6 px line falls
    // outside the shape, from 4 to 1, still on the canvas.
    svg.RoundRect(4, 4, 932, 1352, 40, Paint::Line(cCreamRim, 6));
    return svg.Text();
}

std::string DebugArtist::Opener() {
    Svg svg(110, 110);
    // Same radius as the main disc but 4 px lower, so only a dark crescent shows beneath it.
    svg.Circle(55, 58, 50, Paint::Fill(cSlate.Darker(0.35)));
    svg.Circle(55, 54, 50,
               Paint::Fill(svg.Linear(0, 4, 0, 104, {{0.0, cSlate.Lighter(0.3)}, {1.0, cSlate.Darker(0.1)}}))
                   .Stroked(cSlate.Outline(), 4));
    svg.Ellipse(55, 30, 30, 13, Paint::Fill(cWhite, 0.18));
    // A spanner across the disc: a bar with an open ring at its top end.
    svg.BeginGroup("rotate(45 55 54)");
    svg.RoundRect(48, 44, 14, 46, 7, Paint::Fill(cWhite).Stroked(cSlate.Darker(0.3), 2));
    // The even-odd rule turns the slot, x 49 to 61 and y 14 to 30, into a hole where it overlaps
    // the circle.
    svg.Path("M55 14 A18 18 0 1 0 55 50 A18 18 0 1 0 55 14Z M49 14 V30 H61 V14Z",
             Paint::Fill(cWhite).Stroked(cSlate.Darker(0.3), 2).EvenOdd());
    svg.EndGroup();
    return svg.Text();
}

std::string DebugArtist::Field() {
    Svg svg(400, 104);
    svg.RoundRect(4, 6, 392, 94, 22, Paint::Fill(cCreamRim, 0.45));
    svg.RoundRect(4, 2, 392, 94, 22, Paint::Fill(cWhite).Stroked(cCreamRim, 4));
    return svg.Text();
}

std::string DebugArtist::DropDown() {
    Svg svg(40, 40);
    svg.Path("M6 12 H34 L20 30Z", Paint::Fill(cSlate));
    return svg.Text();
}

void DebugArtist::WriteAll(ArtWriter& writer) {
    const std::string folder = "sprites/debug/";
    writer.Write(folder + "debug_panel.svg", Panel());
    writer.Write(folder + "btn_debug.svg", Opener());
    writer.Write(folder + "field.svg", Field());
    writer.Write(folder + "dropdown.svg", DropDown());
}

} // namespace artgen
