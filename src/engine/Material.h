#pragma once

#include "engine/Math.h"
#include "engine/RenderList.h"

#include <memory>
#include <string>

namespace engine {

struct Sprite;

/// How a trail or particle is coloured and blended: a tint, a blend mode and an optional picture.
struct Material {
    std::string mPath;
    Color mColor;
    BlendMode mBlend = BlendMode::Alpha;
    std::shared_ptr<const Sprite> mSprite;
};

} // namespace engine
