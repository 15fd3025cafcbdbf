/*
 * Opens a shared library at the first request for one of its functions and looks that function up
 * by name. The handle is kept, so later lookups in the same library skip dlopen.
 */
#include "engine/sdl/LazyLibraries.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace engine::lazy {

namespace {

const char* FileOf(Library library) {
    switch (library) {
    case Library::Mixer:
        return "libSDL2_mixer-2.0.so.0";
    case Library::Ttf:
        return "libSDL2_ttf-2.0.so.0";
    case Library::Fontconfig:
        return "libfontconfig.so.1";
    case Library::Image:
        break;
    }
    return "libSDL2_image-2.0.so.0";
}

} // namespace

void* Symbol(Library library, const char* name) {
    // One slot per Library enumerator, indexed by its value: Mixer is 0 and Image 3, so a fifth
    // library needs a larger array.
    static void* handles[4] = {}; // main thread only, like everything that draws or sounds
    void*& handle = handles[static_cast<int>(library)];
    if (handle == nullptr) {
        handle = ::dlopen(FileOf(library), RTLD_NOW | RTLD_GLOBAL);
    }
    void* address = handle != nullptr ? ::dlsym(handle, name) : nullptr;
    if (address == nullptr) {
        const char* why = ::dlerror();
        std::fprintf(stderr, "railyard: cannot use %s (%s): %s\n", FileOf(library), name, why ? why : "not found");
        std::exit(1);
    }
    return address;
}

} // namespace engine::lazy
