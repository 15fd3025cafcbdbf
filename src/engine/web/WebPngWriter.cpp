// The browser build has no zlib of its own: its screenshots (the shared picture) are written by
// SDL_image, which carries a PNG encoder. Speed matters little there: the page takes one
// screenshot when the player shares.

#include "engine/sdl/PngWriter.h"

#include <SDL_image.h>

namespace engine {

bool PngWriter::Save(const SDL_Surface& surface, const std::string& path, std::string& error) {
    if (IMG_SavePNG(const_cast<SDL_Surface*>(&surface), path.c_str()) != 0) {
        error = std::string("cannot write ") + path + ": " + IMG_GetError();
        return false;
    }
    return true;
}

} // namespace engine
