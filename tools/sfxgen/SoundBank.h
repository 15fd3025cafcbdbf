#pragma once

#include <filesystem>

namespace sfxgen {

/// Every sound file of the game, rendered and written under one folder.
class SoundBank {
public:
    /// Writes every effect and the background loop below outDir, creating folders as
    /// needed. Throws std::runtime_error naming the file that could not be written.
    static void WriteAll(const std::filesystem::path& outDir);
};

} // namespace sfxgen
