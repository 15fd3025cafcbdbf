/*
 * Draws frames on the CPU into a single in-memory surface, built on the first frame and reused
 * afterwards. SaveScreenshot calls Render, which calls EnsureReady, so no setup call is needed
 * beforehand.
 */
#include "engine/sdl/SdlSurfaceRenderer.h"

#include "engine/Log.h"

#include "engine/sdl/PngWriter.h"

namespace engine {

SdlSurfaceRenderer::SdlSurfaceRenderer() = default;

SdlSurfaceRenderer::~SdlSurfaceRenderer() = default;

bool SdlSurfaceRenderer::EnsureReady() {
    if (mCanvas) {
        return true;
    }
    // A failed setup is not tried again, so the error is logged once and later calls just return
    // null or false.
    if (mFailed) {
        return false;
    }
    mSurface.reset(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(cReferenceWidth),
                                                  static_cast<int>(cReferenceHeight), 32, SDL_PIXELFORMAT_ARGB8888));
    if (mSurface) {
        mRenderer.reset(SDL_CreateSoftwareRenderer(mSurface.get()));
    }
    // This covers both failures: without a surface the renderer was never attempted and is still
    // null.
    if (!mRenderer) {
        mFailed = true;
        Log::Error(std::string("off-screen rendering unavailable: ") + SDL_GetError());
        mSurface.reset();
        return false;
    }
    mCanvas = std::make_unique<SdlCanvas>(*mRenderer);
    return true;
}

const SDL_Surface* SdlSurfaceRenderer::Render(const RenderList& frame) {
    if (!EnsureReady()) {
        return nullptr;
    }
    mCanvas->Draw(frame);
    // Batched draw commands reach the surface's pixels only when flushed.
    SDL_RenderFlush(mRenderer.get());
    // The surface stays owned here, and the next frame is drawn over the same pixels.
    return mSurface.get();
}

bool SdlSurfaceRenderer::SaveScreenshot(const RenderList& frame, const std::string& pngPath) {
    const SDL_Surface* surface = Render(frame);
    if (!surface) {
        return false;
    }
    std::string error;
    if (!PngWriter::Save(*surface, pngPath, error)) {
        Log::Error("screenshot not saved: " + pngPath + ": " + error);
        return false;
    }
    return true;
}

} // namespace engine
