#include "engine/sdl/SdlPlatform.h"

#include "engine/Log.h"
#include "engine/SessionRecorder.h"

#include <algorithm>
#include <cstdlib>
#include <thread>

namespace engine {

namespace {

constexpr const char* cNoDisplay = "no display found: run with --headless or --script FILE to play without a window";

/// On X11 and Wayland systems a missing display is known before asking SDL, whose own message
/// ("No available video device") says less. A driver chosen in SDL_VIDEODRIVER is always tried.
bool MayHaveDisplay() {
#if defined(__unix__) && !defined(__APPLE__) && !defined(__ANDROID__)
    const auto isSet = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    return isSet("DISPLAY") || isSet("WAYLAND_DISPLAY") || isSet("SDL_VIDEODRIVER");
#else
    return true;
#endif
}

/// The renderer's logical size makes SDL report mouse positions in logical pixels of the
/// 1080 x 1920 screen, letterbox removed.
Vec2 FromLogicalPixels(float x, float y) { return {x - cReferenceWidth * 0.5f, cReferenceHeight * 0.5f - y}; }

/// Finger positions arrive as 0..1 across the letterboxed logical screen: SDL's renderer maps
/// the window-normalised values through the viewport before the event is queued.
Vec2 FromNormalisedLogical(float x, float y) { return FromLogicalPixels(x * cReferenceWidth, y * cReferenceHeight); }

} // namespace

SdlPlatform::SdlPlatform() = default;

SdlPlatform::~SdlPlatform() = default;

std::unique_ptr<SdlPlatform> SdlPlatform::Create(const Options& options, std::string& error) {
    if (!MayHaveDisplay()) {
        error = cNoDisplay;
        return nullptr;
    }
    std::unique_ptr<SdlPlatform> platform(new SdlPlatform());
    // The input method's own candidate window, and compositions longer than one event's 32 bytes.
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
#if SDL_VERSION_ATLEAST(2, 0, 22)
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
#endif
    // Left on, SDL would show a software renderer's pixels through an OpenGL texture (and load
    // the OpenGL driver for it); otherwise SDL's own choice.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, options.mSoftwareRenderer ? "0" : nullptr);
    if (!platform->mVideo.Start()) {
        error = std::string(cNoDisplay) + " (" + SDL_GetError() + ")";
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.mResizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    platform->mWindow.reset(SDL_CreateWindow(options.mTitle.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                             options.mWidth, options.mHeight, flags));
    if (!platform->mWindow) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        return nullptr;
    }
    platform->mRenderer =
        SdlWindowRenderer::Create(*platform->mWindow, options.mVsync, options.mSoftwareRenderer, error);
    if (!platform->mRenderer) {
        return nullptr;
    }
    platform->mAudio = std::make_unique<SdlMixerAudio>();
    // SDL starts taking text with the video on desktops; the keyboard opens only when asked.
    SDL_StopTextInput();
    platform->mPacer = FramePacer(Clock::now());
    return platform;
}

std::vector<InputEvent> SdlPlatform::PollEvents() {
    std::vector<InputEvent> events;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        Translate(event, events);
    }
    return events;
}

bool SdlPlatform::TranslateText(const SDL_Event& event) {
    switch (event.type) {
    case SDL_TEXTINPUT:
        SessionRecorder::NoteTyping(SessionRecorder::eTyping::INSERT, event.text.text);
        mTextInput.Insert(event.text.text);
        return true;
    case SDL_TEXTEDITING:
        mTextInput.SetComposition(event.edit.text);
        return true;
#if SDL_VERSION_ATLEAST(2, 0, 22)
    case SDL_TEXTEDITING_EXT:
        if (event.editExt.text != nullptr) {
            mTextInput.SetComposition(event.editExt.text);
            SDL_free(event.editExt.text);
        }
        return true;
#endif
    case SDL_KEYDOWN:
        // While the input method composes, these keys are its own (a Return picks a candidate).
        if (mTextInput.Composition().empty()) {
            switch (event.key.keysym.sym) {
            case SDLK_BACKSPACE:
                SessionRecorder::NoteTyping(SessionRecorder::eTyping::BACKSPACE);
                mTextInput.Backspace();
                break;
            case SDLK_RETURN:
            case SDLK_KP_ENTER:
                SessionRecorder::NoteTyping(SessionRecorder::eTyping::DONE);
                mTextInput.Finish();
                break;
            case SDLK_ESCAPE:
                SessionRecorder::NoteTyping(SessionRecorder::eTyping::CANCEL);
                mTextInput.Cancel();
                break;
            default:
                break;
            }
        }
        return true;
    case SDL_KEYUP:
        return true;
    default:
        return false;
    }
}

void SdlPlatform::Translate(const SDL_Event& event, std::vector<InputEvent>& events) {
    if (mTextInput.IsEditing() && TranslateText(event)) {
        return;
    }
    switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        events.push_back({InputEvent::Type::Quit, {}});
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        SetPaused(true, events);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        SetPaused(false, events);
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            SetPaused(true, events);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: // un-minimising a maximised window restores into this
        case SDL_WINDOWEVENT_SHOWN:
            SetPaused(false, events);
            break;
        default:
            break;
        }
        break;
    case SDL_KEYDOWN:
        // A held key repeats; the game only wants the press itself.
        if (event.key.repeat == 0) {
            if (const char* name = SDL_GetKeyName(event.key.keysym.sym); name != nullptr && *name != '\0') {
                events.push_back(InputEvent::KeyDownOf(name));
            }
        }
        break;
    // SDL also turns each touch into mouse events marked SDL_TOUCH_MOUSEID; the finger events
    // already carry that touch.
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID &&
            mPointer == ePointer::NONE) {
            mPointer = ePointer::MOUSE;
            Touch(InputEvent::Type::TouchDown,
                  FromLogicalPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y)), events);
        }
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID && mPointer == ePointer::MOUSE) {
            Touch(InputEvent::Type::TouchMove,
                  FromLogicalPixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)), events);
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID &&
            mPointer == ePointer::MOUSE) {
            mPointer = ePointer::NONE;
            Touch(InputEvent::Type::TouchUp,
                  FromLogicalPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y)), events);
        }
        break;
    // Likewise SDL may turn mouse input into touches marked SDL_MOUSE_TOUCHID.
    case SDL_FINGERDOWN:
        if (event.tfinger.touchId != SDL_MOUSE_TOUCHID && mPointer == ePointer::NONE) {
            mPointer = ePointer::FINGER;
            mFinger = event.tfinger.fingerId;
            Touch(InputEvent::Type::TouchDown, FromNormalisedLogical(event.tfinger.x, event.tfinger.y), events);
        }
        break;
    case SDL_FINGERMOTION:
        if (mPointer == ePointer::FINGER && event.tfinger.fingerId == mFinger &&
            event.tfinger.touchId != SDL_MOUSE_TOUCHID) {
            Touch(InputEvent::Type::TouchMove, FromNormalisedLogical(event.tfinger.x, event.tfinger.y), events);
        }
        break;
    case SDL_FINGERUP:
        if (mPointer == ePointer::FINGER && event.tfinger.fingerId == mFinger &&
            event.tfinger.touchId != SDL_MOUSE_TOUCHID) {
            mPointer = ePointer::NONE;
            Touch(InputEvent::Type::TouchUp, FromNormalisedLogical(event.tfinger.x, event.tfinger.y), events);
        }
        break;
    default:
        break;
    }
}

void SdlPlatform::Touch(InputEvent::Type type, Vec2 position, std::vector<InputEvent>& events) {
    mPointerPosition = position;
    events.push_back({type, position});
}

void SdlPlatform::SetPaused(bool paused, std::vector<InputEvent>& events) {
    if (paused == mPaused) {
        return; // minimising sends both MINIMIZED and HIDDEN on some systems: one Pause
    }
    mPaused = paused;
    if (paused && mPointer != ePointer::NONE) {
        // The release may never arrive while the window is away; the game must not keep a
        // finger held down across the pause.
        mPointer = ePointer::NONE;
        events.push_back({InputEvent::Type::TouchUp, mPointerPosition});
    }
    events.push_back({paused ? InputEvent::Type::Pause : InputEvent::Type::Resume, {}});
}

void SdlPlatform::ShowAlert(const std::string& title, const std::string& text) {
    Log::Error(title + ": " + text);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, title.c_str(), text.c_str(), mWindow.get());
}

float SdlPlatform::WaitForNextFrame(int targetFrameRate) {
    SDL_DisplayMode mode{};
    const int refresh = SDL_GetWindowDisplayMode(mWindow.get(), &mode) == 0 ? mode.refresh_rate : 0;
    // With vsync at the target rate or slower, presenting waits for the frame; sleeping as well
    // could miss the next refresh.
    const bool vsyncAtTargetRate = mRenderer->HasVsync() && refresh > 0 && targetFrameRate >= refresh - 1;
    const Clock::time_point wake = mPacer.WakeTime(Clock::now(), targetFrameRate, vsyncAtTargetRate);
    std::this_thread::sleep_until(wake);
    return mPacer.EndFrame(Clock::now());
}

SdlPlatform::FramePacer::Clock::time_point SdlPlatform::FramePacer::WakeTime(Clock::time_point now, int targetFrameRate,
                                                                             bool vsyncAtTargetRate) {
    if (targetFrameRate <= 0) {
        mDue = now;
        return now;
    }
    const auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / targetFrameRate));
    // A present that returned at once (a virtual display ignores vsync) shows as a short frame;
    // then sleeping paces after all.
    if (vsyncAtTargetRate && now - mLastFrame >= period / 2) {
        mDue = now;
        return now;
    }
    mDue += period;
    if (mDue < now - period) {
        mDue = now;
    }
    return std::max(mDue, now);
}

float SdlPlatform::FramePacer::EndFrame(Clock::time_point now) {
    const float seconds = std::chrono::duration<float>(now - mLastFrame).count();
    mLastFrame = now;
    return seconds;
}

} // namespace engine
