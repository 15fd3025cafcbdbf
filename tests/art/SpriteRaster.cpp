// Rasterises every SVG sprite under a folder at a few sizes, the way the game's canvas does
// (SDL_image's IMG_LoadSizedSVG_RW), and touches every pixel of the result. Run under valgrind's
// memcheck by ctest: a sprite whose picture depends on memory the rasteriser never wrote would be
// drawn differently from one run to the next, and fails the run.
//   sprite_raster FOLDER SIZE...
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: sprite_raster FOLDER SIZE...\n");
        return 2;
    }
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(argv[1], ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->path().extension() == ".svg") {
            files.push_back(it->path());
        }
    }
    if (ec || files.empty()) {
        std::fprintf(stderr, "sprite_raster: no SVG sprites under %s\n", argv[1]);
        return 2;
    }
    std::sort(files.begin(), files.end());
    SDL_Init(0);
    unsigned long checksum = 0;
    int failed = 0;
    for (int a = 2; a < argc; ++a) {
        const int size = std::atoi(argv[a]);
        for (const auto& file : files) {
            // Printed first, so that a memcheck report names the sprite it follows.
            std::fprintf(stderr, "sprite_raster: %s at %d px\n", file.c_str(), size);
            SDL_RWops* stream = SDL_RWFromFile(file.c_str(), "rb");
            SDL_Surface* surface = stream ? IMG_LoadSizedSVG_RW(stream, size, size) : nullptr;
            if (stream) {
                SDL_RWclose(stream);
            }
            if (!surface) {
                std::fprintf(stderr, "sprite_raster: %s could not be drawn: %s\n", file.c_str(), SDL_GetError());
                ++failed;
                continue;
            }
            SDL_LockSurface(surface);
            const auto* pixels = static_cast<const unsigned char*>(surface->pixels);
            for (int y = 0; y < surface->h; ++y) {
                for (int x = 0; x < surface->w * surface->format->BytesPerPixel; ++x) {
                    // A branch on each byte: memcheck reports the first one never written.
                    if (pixels[y * surface->pitch + x] != 0) {
                        ++checksum;
                    }
                }
            }
            SDL_UnlockSurface(surface);
            SDL_FreeSurface(surface);
        }
    }
    std::printf("sprite_raster: %zu sprites at %d sizes, %lu lit bytes\n", files.size(), argc - 2, checksum);
    SDL_Quit();
    return failed == 0 ? 0 : 1;
}
