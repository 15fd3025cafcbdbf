#pragma once

#include "engine/Backend.h"
#include "engine/FolderShareSheet.h"
#include "engine/TextInput.h"
#include "engine/sdl/SdlMixerAudio.h"
#include "engine/sdl/SdlWindowRenderer.h"

#include <SDL.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// The desktop machine: a window (letterboxed 1080 x 1920 reference screen), mouse and touch
/// input, SDL_mixer sound and frame pacing.
class SdlPlatform : public Platform {
public:
    struct Options {
        std::string mTitle; ///< shown in the title bar
        int mWidth = 540;   ///< window size in screen points, half the reference screen
        int mHeight = 960;
        bool mResizable = true; ///< any size works: the picture is letterboxed
        bool mVsync = true;     ///< off for uncapped runs (measurement): presenting never waits
        /// Draw on the CPU into the window's own pixels: no OpenGL driver is loaded (smaller,
        /// for machines whose only OpenGL is a software one anyway).
        bool mSoftwareRenderer = false;
    };

    /// Opens the window; null with a one-line `error` when there is no display or SDL cannot make
    /// a window.
    static std::unique_ptr<SdlPlatform> Create(const Options& options, std::string& error);
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    /// Touches come from the left mouse button or from one finger at a time, in reference units.
    std::vector<InputEvent> PollEvents() override;
    Renderer& GetRenderer() override { return *mRenderer; }
    AudioDevice& GetAudio() override { return *mAudio; }
    TextMeasurer* GetTextMeasurer() override { return &mMeasurer; }
    /// Shares into the folder "share" of the data folder (FolderShareSheet).
    ShareSheet* GetShareSheet() override { return &mShareSheet; }
    /// The physical keyboard and the system's input method: typed and composed text, Backspace,
    /// Return (done) and Escape (cancel). While a session is open every key belongs to it.
    TextInput* GetTextInput() override { return &mTextInput; }
    /// A desktop machine: its keyboard is there, also on a laptop with a touch screen.
    bool HasKeyboard() const override { return true; }
    bool IsHeadless() const override { return false; }
    /// Sleeps until the frame is due (unless vsync already waited for it) and returns the
    /// seconds since the previous call, however long: the engine turns them into game ticks
    /// and tells a stall as time skipped.
    float WaitForNextFrame(int targetFrameRate) override;
    /// A modal message box over the window; also written to the log.
    void ShowAlert(const std::string& title, const std::string& text) override;

    SDL_Window& GetWindow() { return *mWindow; }
    SdlWindowRenderer& GetWindowRenderer() { return *mRenderer; }

    /// The pacing rules of WaitForNextFrame on given times, so that they can be checked without
    /// waiting. Due times advance by whole periods: oversleeping one frame shortens the next, and
    /// the average rate stays exact.
    class FramePacer {
    public:
        using Clock = std::chrono::steady_clock;
        explicit FramePacer(Clock::time_point start) : mLastFrame(start), mDue(start) {}
        /// When to wake for the next frame, `now` when there is nothing to wait for: no target
        /// rate, or `vsyncAtTargetRate` and presenting already waited for the display (the
        /// frame is not short). After a stall the schedule starts over instead of rushing frames.
        Clock::time_point WakeTime(Clock::time_point now, int targetFrameRate, bool vsyncAtTargetRate);
        /// Ends the frame at `now`: its seconds since the previous end.
        float EndFrame(Clock::time_point now);

    private:
        Clock::time_point mLastFrame;
        Clock::time_point mDue;
    };

private:
    using WindowPtr = std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)>;
    using Clock = FramePacer::Clock;

    /// Keeps SDL's video and event subsystems up while the platform lives.
    class VideoSession {
    public:
        VideoSession() = default;
        ~VideoSession() {
            if (mReady) {
                SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
            }
        }
        VideoSession(const VideoSession&) = delete;
        VideoSession& operator=(const VideoSession&) = delete;
        /// False with SDL's error when there is no usable video driver.
        bool Start() {
            mReady = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
            return mReady;
        }

    private:
        bool mReady = false;
    };

    /// Which pointer owns the touch: one finger gives one touch, and a second finger or the
    /// mouse is ignored while another pointer is down.
    enum class ePointer { NONE, MOUSE, FINGER };

    /// SDL's text events run only while a session is open, so that the input method stays out
    /// of the way of the game's keys otherwise.
    class SdlTextInput : public TextInput {
    protected:
        void OnOpen() override { SDL_StartTextInput(); }
        void OnClose() override { SDL_StopTextInput(); }
    };

    SdlPlatform();
    /// Hands keyboard and text events to the open session; true when the event was its.
    bool TranslateText(const SDL_Event& event);
    void Translate(const SDL_Event& event, std::vector<InputEvent>& events);
    void Touch(InputEvent::Type type, Vec2 position, std::vector<InputEvent>& events);
    void SetPaused(bool paused, std::vector<InputEvent>& events);

    // Declaration order is teardown order reversed: sound, then renderer, window, SDL video.
    VideoSession mVideo;
    WindowPtr mWindow{nullptr, &SDL_DestroyWindow};
    std::unique_ptr<SdlWindowRenderer> mRenderer;
    std::unique_ptr<SdlMixerAudio> mAudio;
    SdlTextMeasurer mMeasurer;
    FolderShareSheet mShareSheet;
    SdlTextInput mTextInput;

    ePointer mPointer = ePointer::NONE;
    SDL_FingerID mFinger = 0;
    Vec2 mPointerPosition;
    bool mPaused = false;
    FramePacer mPacer{Clock::now()};
};

} // namespace engine
