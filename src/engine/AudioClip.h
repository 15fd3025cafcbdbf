#pragma once

#include <string>

namespace engine {

/// A sound resource: a WAV or OGG file played through the platform's audio device.
struct AudioClip {
    std::string mPath;
    std::string mFile;
};

} // namespace engine
