// artgen OUTDIR: writes every sprite of Railyard as SVG under OUTDIR.
// artgen --icon FILE: writes the program's icon as the SVG file FILE.
// Prints nothing on success; on failure prints why and exits non-zero.
#include "ArtWriter.h"
#include "IconArtist.h"
#include "SpriteSet.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string_view>

int main(int argc, char** argv) {
    const bool icon = argc == 3 && std::string_view(argv[1]) == "--icon";
    if (argc != 2 && !icon) {
        std::fprintf(stderr, "usage: artgen OUTDIR | artgen --icon FILE\n");
        return 2;
    }
    try {
        if (icon) {
            const std::filesystem::path file(argv[2]);
            artgen::ArtWriter writer(file.parent_path());
            writer.Write(file.filename().string(), artgen::IconArtist::Icon());
            return 0;
        }
        artgen::ArtWriter writer(argv[1]);
        artgen::SpriteSet::WriteAll(writer);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "artgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
