// artgen OUTDIR: writes every sprite of Railyard as SVG under OUTDIR.
// artgen --icon FILE: writes the program's icon as the SVG file FILE.
// artgen --full-bleed-icon FILE: the same badge on a square painted to its edges (launchers that
// cut icons to their own shape).
// Prints nothing on success; on failure prints why and exits non-zero.
#include "ArtWriter.h"
#include "IconArtist.h"
#include "SpriteSet.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string_view>

int main(int argc, char** argv) {
    const std::string_view option = argc == 3 ? argv[1] : "";
    const bool icon = option == "--icon" || option == "--full-bleed-icon";
    if (argc != 2 && !icon) {
        std::fprintf(stderr, "usage: artgen OUTDIR | artgen --icon FILE | artgen --full-bleed-icon FILE\n");
        return 2;
    }
    try {
        if (icon) {
            const std::filesystem::path file(argv[2]);
            artgen::ArtWriter writer(file.parent_path());
            writer.Write(file.filename().string(),
                         option == "--icon" ? artgen::IconArtist::Icon() : artgen::IconArtist::FullBleedIcon());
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
