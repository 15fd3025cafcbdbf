#include "engine/web/WebPlatform.h"

namespace engine {

std::unique_ptr<WebPlatform> WebPlatform::Create(int width, int height, std::string& error) {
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

float WebPlatform::WaitForNextFrame(int) { return mPacer.EndFrame(SdlPlatform::FramePacer::Clock::now()); }

} // namespace engine
