#include "engine/web/WebPlatform.h"

#include "engine/Log.h"

#include <SDL.h>
#include <emscripten.h>
#include <unicode/udata.h>

#include <cstdint>
#include <fstream>
#include <vector>

namespace engine {

namespace {

/// ICU's data as the page carries it: the break rules and emoji properties (web/icu-data.txt).
constexpr const char* cIcuDataFile = "/icu/icudt.dat";

/// Hands ICU its data, read into memory that lives as long as the program and is aligned as
/// ICU's tables need (a file mapped by the browser's file system may not be). Without it, text
/// is neither cut into characters nor broken into lines, and emoji are not told apart.
void LoadIcuData() {
    static std::vector<std::uint64_t> data;
    std::ifstream file(cIcuDataFile, std::ios::binary | std::ios::ate);
    const std::streamoff size = file ? static_cast<std::streamoff>(file.tellg()) : -1;
    if (size <= 0) {
        Log::Error(std::string("ICU's data is missing: ") + cIcuDataFile);
        return;
    }
    data.resize((static_cast<std::size_t>(size) + sizeof(std::uint64_t) - 1) / sizeof(std::uint64_t));
    file.seekg(0);
    file.read(reinterpret_cast<char*>(data.data()), size);
    UErrorCode status = U_ZERO_ERROR;
    udata_setCommonData(data.data(), &status);
    if (!file || U_FAILURE(status)) {
        Log::Error(std::string("ICU's data cannot be used: ") + cIcuDataFile + ": " + u_errorName(status));
    }
}

} // namespace

std::unique_ptr<WebPlatform> WebPlatform::Create(int width, int height, std::string& error) {
    static const bool icuReady = (LoadIcuData(), true);
    (void)icuReady;
    SdlPlatform::Options options;
    options.mTitle = "Railyard";
    options.mWidth = width;
    options.mHeight = height;
    // The page sizes the canvas; SDL resizing it to the browser window would undo the letterbox.
    options.mResizable = false;
    std::unique_ptr<SdlPlatform> sdl = SdlPlatform::Create(options, error);
    if (!sdl) {
        return nullptr;
    }
    return std::unique_ptr<WebPlatform>(new WebPlatform(std::move(sdl)));
}

WebPlatform::WebPlatform(std::unique_ptr<SdlPlatform> sdl) : mSdl(std::move(sdl)) {
    // The page's main pointer: "fine" for a mouse or a touchpad, "coarse" for a finger.
    mHasKeyboard =
        EM_ASM_INT({ return (window.matchMedia && window.matchMedia("(pointer: fine)").matches) ? 1 : 0; }) != 0;
}

void WebPlatform::AnnounceHidden() {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_HIDDEN;
    event.window.windowID = SDL_GetWindowID(&mSdl->GetWindow());
    if (SDL_PushEvent(&event) < 0) {
        Log::Error(std::string("the page's hiding could not be told to the game: ") + SDL_GetError());
    }
}

float WebPlatform::WaitForNextFrame(int) { return mPacer.EndFrame(SdlPlatform::FramePacer::Clock::now()); }

} // namespace engine
