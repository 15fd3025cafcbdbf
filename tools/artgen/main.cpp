// artgen OUTDIR: writes every sprite of Railyard as SVG under OUTDIR. Prints nothing on success; on
// failure prints why and exits non-zero.
#include "ArtWriter.h"
#include "SpriteSet.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: artgen OUTDIR\n");
        return 2;
    }
    try {
        artgen::ArtWriter writer(argv[1]);
        artgen::SpriteSet::WriteAll(writer);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "artgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
