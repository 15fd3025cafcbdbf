/*
 * Puts frames into an SDL window at a fixed logical size and reports what kind of renderer SDL
 * gave. Create does the steps that can fail and only then builds the object, so a constructed one
 * has a renderer.
 */
#include "engine/sdl/SdlWindowRenderer.h"

namespace engine {

std::unique_ptr<SdlWindowRenderer> SdlWindowRenderer::Create(SDL_Window& window, bool vsync, bool software,
                                                             std::string& error) {
    // Batching lets SDL merge consecutive draws of one texture; it must be set before creation.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    const Uint32 flags = software ? Uint32{SDL_RENDERER_SOFTWARE}
                                  : SDL_RENDERER_ACCELERATED | (vsync ? Uint32{SDL_RENDERER_PRESENTVSYNC} : Uint32{0});
    RendererPtr renderer(SDL_CreateRenderer(&window, -1, flags), &SDL_DestroyRenderer);
    // The second try sets no flags, so SDL may pick any driver and vsync is no longer requested. A
    // software request has no second try.
    if (!renderer && !software) {
        renderer.reset(SDL_CreateRenderer(&window, -1, 0));
    }
    if (!renderer) {
        error = std::string("no renderer for the window: ") + SDL_GetError();
        return nullptr;
    }
    if (SDL_RenderSetLogicalSize(renderer.get(), static_cast<int>(cReferenceWidth),
                                 static_cast<int>(cReferenceHeight)) != 0) {
        error = std::string("cannot letterbox the window: ") + SDL_GetError();
        return nullptr;
    }
    return std::unique_ptr<SdlWindowRenderer>(new SdlWindowRenderer(std::move(renderer)));
}

// The canvas is built from the member because the parameter has already been moved from.
SdlWindowRenderer::SdlWindowRenderer(RendererPtr renderer)
    : mRenderer(std::move(renderer)), mCanvas(std::make_unique<SdlCanvas>(*mRenderer)) {
    SDL_RendererInfo info{};
    // The vsync state is read back, since the fallback may lack it; if the query fails it stays
    // false and the name empty.
    if (SDL_GetRendererInfo(mRenderer.get(), &info) == 0) {
        mVsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        mDriverName = info.name ? info.name : "";
    }
}

SdlWindowRenderer::~SdlWindowRenderer() = default;

void SdlWindowRenderer::Present(const RenderList& frame) {
    mCanvas->Draw(frame);
    SDL_RenderPresent(mRenderer.get());
}

bool SdlWindowRenderer::SaveScreenshot(const RenderList& frame, const std::string& pngPath) {
    return mOffscreen.SaveScreenshot(frame, pngPath);
}

} // namespace engine
