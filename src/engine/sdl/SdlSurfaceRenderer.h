#pragma once

#include "engine/Backend.h"
#include "engine/sdl/SdlCanvas.h"

#include <SDL.h>

#include <memory>
#include <string>

namespace engine {

/// Renders frames without any window: onto a 1080 x 1920 SDL_Surface through SDL's software
/// renderer. Needs no display and no SDL_Init; nothing of SDL is touched before the first frame
/// is rendered, so a headless run that never takes a screenshot never loads fonts or images.
class SdlSurfaceRenderer : public Renderer {
public:
    SdlSurfaceRenderer();
    ~SdlSurfaceRenderer() override;
    SdlSurfaceRenderer(const SdlSurfaceRenderer&) = delete;
    SdlSurfaceRenderer& operator=(const SdlSurfaceRenderer&) = delete;

    /// There is no screen to show the frame on.
    void Present(const RenderList&) override {}
    bool SaveScreenshot(const RenderList& frame, const std::string& pngPath) override;
    FillStats LastFill() const override { return mCanvas ? mCanvas->LastFill() : FillStats{}; }

    /// Draws the frame onto the surface and returns it (ARGB8888, 1080 x 1920); null when SDL
    /// cannot make the surface. The surface stays valid until the next call.
    const SDL_Surface* Render(const RenderList& frame);
    /// The canvas's counters; zeros before the first frame.
    SdlCanvas::Stats GetStats() const { return mCanvas ? mCanvas->GetStats() : SdlCanvas::Stats{}; }

private:
    using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
    using RendererPtr = std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)>;

    bool EnsureReady();

    // Declared in the order they depend on each other; destroyed the other way round.
    SurfacePtr mSurface{nullptr, &SDL_FreeSurface};
    RendererPtr mRenderer{nullptr, &SDL_DestroyRenderer};
    std::unique_ptr<SdlCanvas> mCanvas;
    bool mFailed = false; ///< SDL could not make the surface; reported once
};

} // namespace engine
