#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Surface;

namespace engine {

/// Writes 32-bit surfaces as PNG files quickly: screenshots are taken often (every frame of a
/// recording, in tests), and the usual encoder spends nearly all its time compressing hard. This
/// one filters each row against its left neighbour and deflates at zlib's fastest level, which
/// keeps flat-coloured frames small.
class PngWriter {
public:
    /// The PNG bytes (8-bit RGBA) of an ARGB8888 surface; empty when it has another format.
    static std::vector<std::uint8_t> Encode(const SDL_Surface& surface);
    /// Encodes and writes the file; false with a reason in `error` when that fails.
    static bool Save(const SDL_Surface& surface, const std::string& path, std::string& error);
};

} // namespace engine
