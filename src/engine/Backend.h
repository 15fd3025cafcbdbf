#pragma once

#include "engine/Math.h"
#include "engine/RenderList.h"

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
    };
    Type type = Type::TouchDown;
    Vec2 position; ///< reference units, origin at the screen centre, y up
};

/// Draws finished frames. Implementations: a window (SDL) and an off-screen surface (screenshots).
class Renderer {
public:
    virtual ~Renderer() = default;
    /// Shows the frame on screen; an off-screen renderer may do nothing.
    virtual void Present(const RenderList& frame) = 0;
    /// Renders the frame at the reference resolution and writes it as a PNG. False on failure.
    virtual bool SaveScreenshot(const RenderList& frame, const std::string& pngPath) = 0;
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
    /// The text keyboard (see TextInput); null when the platform has none.
    virtual TextInput* GetTextInput() { return nullptr; }
    /// True for the headless backend: frames are not shown and time steps exactly 1/60 s.
    virtual bool IsHeadless() const = 0;
    /// Blocks until the next frame is due at the target rate and returns the seconds the
    /// frame lasted; the headless backend returns the fixed step at once.
    virtual float WaitForNextFrame(int targetFrameRate) = 0;
    /// Tells the user something that needs their attention now, in a message box of the
    /// system (the headless backend writes it to the log). Returns when it has been seen.
    virtual void ShowAlert(const std::string& title, const std::string& text) = 0;
};

} // namespace engine
