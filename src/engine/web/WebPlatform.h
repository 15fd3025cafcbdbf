#pragma once

#include "engine/Backend.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/web/WebShareSheet.h"

#include <chrono>
#include <memory>
#include <string>

namespace engine {

/// The browser: SDL's emscripten backend (the page's canvas, touch and mouse, Web Audio), paced
/// by the browser's animation frames instead of sleeping. Everything but the pacing is the SDL
/// platform's.
class WebPlatform : public Platform {
public:
    /// The canvas is `width` x `height` CSS pixels (SDL multiplies by the device's pixel ratio);
    /// null with a one-line `error` when SDL cannot use it.
    static std::unique_ptr<WebPlatform> Create(int width, int height, std::string& error);

    /// SDL's events, after which the page's text box follows the keyboard's session (opened over
    /// the field, or closed).
    std::vector<InputEvent> PollEvents() override;
    Renderer& GetRenderer() override { return mSdl->GetRenderer(); }
    AudioDevice& GetAudio() override { return mSdl->GetAudio(); }
    TextMeasurer* GetTextMeasurer() override { return mSdl->GetTextMeasurer(); }
    /// The browser's share sheet (WebShareSheet): the Web Share API, else a download.
    ShareSheet* GetShareSheet() override { return &mShareSheet; }
    /// SDL's keyboard events, and while a session is open a real, invisible text box of the page
    /// placed over the field: a phone's keyboard and input methods type into it, and what they
    /// compose and commit reaches the session (the page calls engine_text_insert,
    /// engine_text_compose and engine_text_key).
    TextInput* GetTextInput() override { return mSdl->GetTextInput(); }
    /// Read once from the page: a fine pointer (a mouse, a touchpad) comes with a keyboard; a
    /// phone or a tablet, whose pointer is a finger, has only its on-screen keyboard.
    bool HasKeyboard() const override { return mHasKeyboard; }
    bool IsHeadless() const override { return false; }
    /// Returns at once: the browser calls each frame when the display wants one (30, 60, 120
    /// a second...). The seconds since the previous frame, however long (a tab in the background
    /// gets no frames at all): the engine plays the ticks they hold.
    float WaitForNextFrame(int targetFrameRate) override;
    void ShowAlert(const std::string& title, const std::string& text) override { mSdl->ShowAlert(title, text); }
    /// A download of the page (web::OfferDownload), as plain text.
    bool OfferDownload(const std::string& name, const std::string& bytes) override;
    /// The page is going away or out of sight: queues the window's "hidden" event, which the next
    /// poll turns into the application's pause (once, however many of the page's events tell of
    /// it). SDL hears of visibility changes only; a page closed or put into the back-forward
    /// cache may report only its "pagehide".
    void AnnounceHidden();

    /// The platform the page's text box types into; null before Create and after its end.
    static WebPlatform* Current() { return sCurrent; }
    ~WebPlatform() override;

private:
    explicit WebPlatform(std::unique_ptr<SdlPlatform> sdl);
    /// Opens the page's text box over the session's field, or closes it, when the session changed.
    void FollowTextInput();

    static inline WebPlatform* sCurrent = nullptr;

    std::unique_ptr<SdlPlatform> mSdl;
    web::WebShareSheet mShareSheet;
    bool mHasKeyboard = false;
    int mPageSession = 0; ///< the session the page's text box is open for; 0 while closed
    SdlPlatform::FramePacer mPacer{SdlPlatform::FramePacer::Clock::now()};
};

} // namespace engine
