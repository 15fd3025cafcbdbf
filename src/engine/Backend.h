#pragma once

#include "engine/Math.h"
#include "engine/RenderList.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class TextInput;

/// Something the platform tells the engine between frames.
struct InputEvent {
    enum class Type {
        TouchDown, ///< a finger or the mouse button went down at position
        TouchMove, ///< the held finger moved to position
        TouchUp,   ///< the finger was lifted at position
        Pause,     ///< the application goes to the background
        Resume,    ///< the application returns from the background
        Quit,      ///< the application is closing
        KeyDown,   ///< a key of a keyboard went down (not its auto-repeat); its name in key
    };
    InputEvent() = default;
    InputEvent(Type eventType, Vec2 at) : type(eventType), position(at) {}
    /// A key going down, by the name the keyboard gives it.
    static InputEvent KeyDownOf(std::string name) {
        InputEvent event(Type::KeyDown, {});
        event.key = std::move(name);
        return event;
    }

    Type type = Type::TouchDown;
    Vec2 position;   ///< reference units, origin at the screen centre, y up
    std::string key; ///< KeyDown: the key's name as the keyboard labels it ("P", "Space", "Return")
};

/// How much a renderer painted for the last frame it drew: every pixel each clear, copy and fill
/// wrote after clipping, counted once per draw call that wrote it, so a pixel painted over three
/// times counts three times.
struct FillStats {
    std::int64_t mPixels = 0;       ///< target pixels written by the frame's draw calls
    std::int64_t mScreenPixels = 0; ///< target pixels of the reference screen
    int mDrawCalls = 0;             ///< clears, copies and fills sent to the renderer
    int mSkipped = 0;               ///< items left out: off screen, or under something opaque

    /// Pixels written in screens' worth: 1 paints every pixel of the screen once.
    double Screens() const {
        return mScreenPixels > 0 ? static_cast<double>(mPixels) / static_cast<double>(mScreenPixels) : 0.0;
    }
};

/// Draws finished frames. Implementations: a window (SDL) and an off-screen surface (screenshots).
class Renderer {
public:
    virtual ~Renderer() = default;
    /// Shows the frame on screen; an off-screen renderer may do nothing.
    virtual void Present(const RenderList& frame) = 0;
    /// Renders the frame at the reference resolution and writes it as a PNG. False on failure.
    virtual bool SaveScreenshot(const RenderList& frame, const std::string& pngPath) = 0;
    /// What the last frame drawn (shown or saved) painted; zeros before the first.
    virtual FillStats LastFill() const { return {}; }
};

/// Plays sound files. Voices are small handles; a finished or unknown voice reads as not playing.
class AudioDevice {
public:
    using Voice = int;
    static constexpr Voice cNoVoice = -1;

    virtual ~AudioDevice() = default;
    /// Starts the WAV or OGG file. A file that cannot be played gives cNoVoice, or a voice that
    /// reads as not playing (the headless device does so to keep a record of the call); either
    /// way the caller carries on silently.
    virtual Voice Play(const std::string& file, float volume, bool loop) = 0;
    virtual void SetVolume(Voice voice, float volume) = 0;
    virtual void Stop(Voice voice) = 0;
    virtual bool IsPlaying(Voice voice) const = 0;
};

/// Measures text as the platform's renderer draws it, so that layouts can fit texts to boxes.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    /// Width and height, in reference units, that `text` covers when drawn at `text.fontSize`
    /// times `text.scale` at the reference resolution, its outline included. The height counts
    /// one em per line plus the line spacing between lines (the room a font keeps above and below
    /// its glyphs is left out). Empty when no font can be loaded.
    virtual std::optional<Vec2> Measure(const DrawText& text) = 0;
};

/// Hands a text, a link and optionally a picture file to what the device offers for sharing (a
/// phone's share sheet; on a desktop and headless, a folder the player can pick the files up from).
class ShareSheet {
public:
    struct Result {
        bool mShared = false;            ///< the sheet took the text (and the picture)
        std::vector<std::string> mFiles; ///< files a sheet that keeps them wrote, relative to the data folder
        std::string mError;              ///< why not, one line, when not shared
    };
    virtual ~ShareSheet() = default;
    /// Shares `text` followed by `url`, with the PNG file `image` unless it is empty. `dataFolder`
    /// is the application's persistent data folder; a sheet that keeps files keeps them inside it.
    /// Main thread only; returns when the sheet has taken the share or refused it.
    virtual Result Share(const std::filesystem::path& dataFolder, const std::string& text, const std::string& url,
                         const std::filesystem::path& image) = 0;
};

/// The machine the engine runs on: input, drawing, sound and pacing.
class Platform {
public:
    virtual ~Platform() = default;
    /// Events that arrived since the last call, oldest first.
    virtual std::vector<InputEvent> PollEvents() = 0;
    virtual Renderer& GetRenderer() = 0;
    virtual AudioDevice& GetAudio() = 0;
    /// Measures text as GetRenderer() draws it; null when the platform cannot.
    virtual TextMeasurer* GetTextMeasurer() { return nullptr; }
    /// The share sheet; null when the platform has none.
    virtual ShareSheet* GetShareSheet() { return nullptr; }
    /// The text keyboard (see TextInput); null when the platform has none.
    virtual TextInput* GetTextInput() { return nullptr; }
    /// Whether the player has a physical keyboard (a desktop, a browser driven by a mouse): texts
    /// that name keys (Enter, Esc) are shown only then. A phone's on-screen keyboard is not one.
    virtual bool HasKeyboard() const { return false; }
    /// True for the headless backend: frames are not shown and time steps exactly 1/60 s.
    virtual bool IsHeadless() const = 0;
    /// Whether the game's ticks follow the wall time WaitForNextFrame reports (a window, a
    /// browser: the same game a second at any display rate), or every frame is one tick
    /// whatever it reports (headless: repeatable runs).
    virtual bool FramesFollowWallClock() const { return !IsHeadless(); }
    /// Blocks until the next frame is due at the target rate and returns the seconds of wall
    /// time since the previous frame, however long; the headless backend returns the fixed
    /// step at once.
    virtual float WaitForNextFrame(int targetFrameRate) = 0;
    /// Tells the user something that needs their attention now, in a message box of the
    /// system (the headless backend writes it to the log). Returns when it has been seen.
    virtual void ShowAlert(const std::string& title, const std::string& text) = 0;
    /// Hands the player a file to keep, as a browser offers a download: `name` is what it is
    /// called, `bytes` what it holds. False where the platform has no such offer (the caller
    /// then writes the file into the data folder itself).
    virtual bool OfferDownload(const std::string& /*name*/, const std::string& /*bytes*/) { return false; }
};

} // namespace engine
