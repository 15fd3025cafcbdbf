#pragma once

#include "engine/Math.h"
#include "engine/RenderList.h"

#include <string>

namespace engine {

class Image;
class Label;
class SceneObject;

/// Shorthands for building layouts and templates: a named child with one visual component.
class Layout {
public:
    /// A child object of the given size at `position`, holding nothing yet.
    static SceneObject& Node(SceneObject& parent, const std::string& name, Vec2 position, Vec2 size);
    /// A child showing a sprite ("sprites/..."); the sprite may be missing, leaving it empty.
    static Image& Picture(SceneObject& parent, const std::string& name, const std::string& sprite, Vec2 position,
                          Vec2 size);
    /// A child filled with a plain colour.
    static Image& Panel(SceneObject& parent, const std::string& name, Color color, Vec2 position, Vec2 size);
    /// A child showing text.
    static Label& Text(SceneObject& parent, const std::string& name, const std::string& text, float fontSize,
                       Color color, Vec2 position, Vec2 size);
};

} // namespace engine
