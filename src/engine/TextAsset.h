#pragma once

#include <string>

namespace engine {

/// A text resource (tables, data files), read whole.
struct TextAsset {
    std::string mPath;
    std::string mText;
};

} // namespace engine
