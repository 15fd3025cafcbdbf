#pragma once

#include <filesystem>
#include <string>

namespace artgen {

/// Writes the generated documents under the output folder, creating sub-folders as needed.
class ArtWriter {
public:
    explicit ArtWriter(std::filesystem::path root) : mRoot(std::move(root)) {}

    /// Writes text to root/relativePath; throws std::runtime_error when the file cannot be written.
    void Write(const std::string& relativePath, const std::string& text);
    int Count() const { return mCount; }

private:
    std::filesystem::path mRoot;
    int mCount = 0;
};

} // namespace artgen
