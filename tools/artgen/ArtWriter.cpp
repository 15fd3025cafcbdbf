#include "ArtWriter.h"

#include <fstream>
#include <stdexcept>

namespace artgen {

void ArtWriter::Write(const std::string& relativePath, const std::string& text) {
    const std::filesystem::path path = mRoot / relativePath;
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (error) {
        throw std::runtime_error("cannot create folder " + path.parent_path().string() + ": " + error.message());
    }
    // Binary mode keeps "\n" line ends on every platform so output is byte-identical everywhere.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
    ++mCount;
}

} // namespace artgen
