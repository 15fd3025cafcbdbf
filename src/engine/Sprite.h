#pragma once

#include "engine/Math.h"

#include <string>

namespace engine {

/// A picture resource: a PNG or SVG file and its natural size in reference units.
struct Sprite {
    std::string mPath; ///< resource path it was loaded by, e.g. "sprites/train/train011"
    std::string mFile; ///< file on disk
    Vec2 mSize;        ///< width and height the picture was drawn at
};

} // namespace engine
