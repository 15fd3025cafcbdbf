#include "engine/Engine.h"
#include "engine/sdl/SdlCanvas.h"
#include "support/GameFixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace {

/// The main screen drawn on the software renderer twice over, frame by frame: by a canvas that
/// keeps the static layer as a picture and by one that draws everything directly.
class MainScreenDrawTest : public GameFixture {
protected:
    struct Target {
        std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> mSurface{
            SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888), &SDL_FreeSurface};
        std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> mRenderer{
            SDL_CreateSoftwareRenderer(mSurface.get()), &SDL_DestroyRenderer};
        engine::SdlCanvas mCanvas{*mRenderer};
    };

    /// Draws the screen as it is now on both; the pixels (all four channels) that differ.
    int DrawBoth() {
        const engine::RenderList frame = Engine().BuildRenderList();
        mKept.mCanvas.Draw(frame);
        mDirect.mCanvas.Draw(frame);
        SDL_RenderFlush(mKept.mRenderer.get());
        SDL_RenderFlush(mDirect.mRenderer.get());
        int differing = 0;
        const SDL_Surface& a = *mKept.mSurface;
        const SDL_Surface& b = *mDirect.mSurface;
        for (int y = 0; y < a.h; ++y) {
            const auto* rowA =
                reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(a.pixels) + y * a.pitch);
            const auto* rowB =
                reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(b.pixels) + y * b.pitch);
            for (int x = 0; x < a.w; ++x) {
                differing += rowA[x] != rowB[x] ? 1 : 0;
            }
        }
        return differing;
    }
    /// Plays `frames` frames, drawing each; the screens' worth of pixels the kept picture and
    /// the direct drawing filled, on average over those frames.
    std::pair<double, double> PlayDrawn(int frames, const std::string& what) {
        double kept = 0.0;
        double direct = 0.0;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            EXPECT_EQ(DrawBoth(), 0) << what << ", frame " << i + 1;
            kept += mKept.mCanvas.LastFill().Screens();
            direct += mDirect.mCanvas.LastFill().Screens();
        }
        return {kept / frames, direct / frames};
    }

    Target mKept;
    Target mDirect;
};

TEST_F(MainScreenDrawTest, TheStaticLayerAsAPictureLooksExactlyLikeTheScreenDrawnDirectly) {
    mDirect.mCanvas.SetStaticLayerPicture(false);
    // The yard as a new game starts it, a train sent round the track, and the double-speed
    // boost, under which the rails change colour every frame.
    PlayDrawn(10, "the start");
    Frames(600);
    PlayDrawn(10, "the yard");
    Play("drag-slot 0 start");
    const auto [yardKept, yardDirect] = PlayDrawn(30, "a train leaving");
    Play("press SpeedUpOpen\nframes 2\npress SpeedUpVideo\nframes 2\nads watch");
    const auto [boostKept, boostDirect] = PlayDrawn(40, "the boost");
    EXPECT_EQ(mDirect.mCanvas.GetStats().mLayersDrawn, 0);
    // Drawn directly, the ground fills the screen and the track and the rails the tiles of it
    // they show; the picture of them is one screen, and under the boost the rails are drawn over it.
    EXPECT_GT(yardDirect, yardKept + 0.6);
    EXPECT_LT(yardKept, 1.5);
    EXPECT_LT(boostKept, boostDirect - 0.5);
    EXPECT_GT(boostKept, yardKept + 0.5);
}

} // namespace
