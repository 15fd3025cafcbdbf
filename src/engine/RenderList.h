#pragma once

#include "engine/Math.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

/// How a drawn item combines with what is below it.
enum class BlendMode { Alpha, Additive };

/// Horizontal placement of text inside its box.
enum class TextAlign { Left, Center, Right };

/// A textured or plain quad. All geometry is in reference units (1080 x 1920, origin at the
/// screen centre, y up); the backend maps it onto its pixels.
struct DrawQuad {
    std::string imageFile; ///< absolute file path of a PNG or SVG; empty draws a plain colour
    Vec2 center;           ///< world centre of the quad
    Vec2 size;             ///< full width and height after scaling
    float rotation = 0.0f; ///< degrees, counter-clockwise
    Color tint;            ///< multiplied with the image's pixels
    BlendMode blend = BlendMode::Alpha;
    bool operator==(const DrawQuad&) const = default;
};

/// One line or a few lines of UTF-8 text, laid out inside a box.
struct DrawText {
    std::string text;       ///< UTF-8, may hold Japanese; '\n' breaks lines
    Vec2 center;            ///< world centre of the box
    Vec2 box;               ///< width and height of the box before scaling
    float scale = 1.0f;     ///< uniform world scale
    float rotation = 0.0f;  ///< degrees, counter-clockwise
    float fontSize = 40.0f; ///< pixel height at reference resolution
    Color color;
    TextAlign align = TextAlign::Center;
    bool bold = false;
    Color outline = Color::Clear(); ///< drawn around the glyphs when its alpha is above 0
    bool operator==(const DrawText&) const = default;
};

/// A triangle list (trails, ribbons); three vertices per triangle.
struct DrawStrip {
    struct Vertex {
        Vec2 position;
        Color color;
        bool operator==(const Vertex&) const = default;
    };
    std::vector<Vertex> vertices;
    BlendMode blend = BlendMode::Alpha;
    bool operator==(const DrawStrip&) const = default;
};

/// One item of the frame, drawn in list order (later items above earlier ones).
struct DrawItem {
    enum class Kind { Quad, Text, Strip } kind = Kind::Quad;
    DrawQuad quad;
    DrawText text;
    DrawStrip strip;
    /// Screen rectangle outside which the item paints nothing (a scroll view's viewport); none:
    /// the whole screen.
    std::optional<Rect> clip;
    /// Drawn by an object the game marked as part of the static layer (SceneObject::SetStaticLayer):
    /// a backend may keep the frame's leading run of such items as one picture and show that
    /// picture again for as long as the run stays the same.
    bool staticLayer = false;
    bool operator==(const DrawItem&) const = default;
};

/// Everything a frame shows. The engine builds it from the scene; a backend draws it.
struct RenderList {
    Color background = Color::Black();
    std::vector<DrawItem> items;
};

/// Reference resolution every layout is made for.
inline constexpr float cReferenceWidth = 1080.0f;
inline constexpr float cReferenceHeight = 1920.0f;
/// Reference units in one scene unit: the unit of small distances and widths given outside the
/// layout (nudges, trail widths): 0.01 scene units are one reference unit.
inline constexpr float cSceneUnit = 100.0f;

} // namespace engine
