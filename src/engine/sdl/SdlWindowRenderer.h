#pragma once

#include "engine/Backend.h"
#include "engine/sdl/SdlCanvas.h"
#include "engine/sdl/SdlSurfaceRenderer.h"

#include <SDL.h>

#include <memory>
#include <string>

namespace engine {

/// Shows frames in an SDL window. The 1080 x 1920 reference screen is letterboxed into whatever
/// size the window has (SDL's logical size), so layouts never see the window's pixels.
class SdlWindowRenderer : public Renderer {
public:
    /// A renderer for the window (hardware with vsync when SDL offers it, else any; with
    /// `software`, SDL's software renderer only); null with a one-line `error` when SDL has none.
    /// The window must outlive the renderer.
    static std::unique_ptr<SdlWindowRenderer> Create(SDL_Window& window, bool vsync, bool software, std::string& error);
    ~SdlWindowRenderer() override;
    SdlWindowRenderer(const SdlWindowRenderer&) = delete;
    SdlWindowRenderer& operator=(const SdlWindowRenderer&) = delete;

    void Present(const RenderList& frame) override;
    /// Renders off-screen at 1080 x 1920 with the software renderer, whatever the window's size:
    /// the picture is the same as a headless screenshot of the same frame.
    bool SaveScreenshot(const RenderList& frame, const std::string& pngPath) override;
    /// The last frame shown in the window (screenshots are drawn apart and do not count).
    FillStats LastFill() const override { return mCanvas->LastFill(); }

    /// True when presenting waits for the display's refresh.
    bool HasVsync() const { return mVsync; }
    /// SDL's name of the render driver ("opengl", "software", ...).
    const std::string& DriverName() const { return mDriverName; }
    SDL_Renderer& GetSdlRenderer() { return *mRenderer; }

private:
    using RendererPtr = std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)>;

    explicit SdlWindowRenderer(RendererPtr renderer);

    RendererPtr mRenderer;
    std::unique_ptr<SdlCanvas> mCanvas; // declared after mRenderer: its textures are destroyed first
    SdlSurfaceRenderer mOffscreen;
    bool mVsync = false;
    std::string mDriverName;
};

} // namespace engine
