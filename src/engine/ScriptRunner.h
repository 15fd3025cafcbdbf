#pragma once

#include "engine/Math.h"

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

/// Plays a script against the engine: one command a line, run in order. Blank lines and lines
/// starting with '#' are skipped; a UTF-8 byte order mark before the first line is skipped too.
/// Every touch goes through the engine's real input path.
///
/// Built-in commands (coordinates in reference units, origin at the screen centre, y up):
///   frames N | down X Y | move X Y | up X Y | tap X Y | drag X1 Y1 X2 Y2 [STEPS]
///   press NAME | show NAME | key NAME | background | foreground | quit | clock +SECONDS | screenshot FILE
///   type TEXT | enter   (the open keyboard: TEXT is the rest of the line, or "quoted")
///   queue key NAME | queue type TEXT | queue enter   (the same, left for the next frame)
///   skip SECONDS   (a stall: the clock moves on and the next frame is told the time as skipped)
/// The game adds its own commands with AddCommand.
///
/// Scripts come from outside, so every amount has a ceiling (the constants below); a line
/// beyond one stops the run like any other bad line, rather than running for hours or wrapping.
class ScriptRunner {
public:
    /// Most frames one `frames` command runs: one simulated day at 60 frames a second. Headless
    /// play of a busy yard runs some 500,000 frames a second, so this is ten seconds or so of
    /// real time; a longer run repeats the command. (A simulated year would take an hour.)
    static constexpr int cMaxFrames = 5'184'000;
    /// Most moves of one `drag` (each takes a frame): a minute of dragging.
    static constexpr int cMaxDragSteps = 3'600;
    /// Largest jump of one `clock` command, forward or back: ten years of 365.25 days, in
    /// seconds. The clock itself also stays within WallClock's range.
    static constexpr double cMaxClockSeconds = 315'576'000.0;
    /// Coordinates lie within this many reference units of the screen centre on each axis. The
    /// screen spans x -540..540 and y -960..960; a touch a little off it is allowed (a window's
    /// letterbox), one at 1e30 or infinity is a mistake.
    static constexpr float cMaxCoordinate = 10'000.0f;
    /// Longest line, in bytes, without its line break. Reading stops at the cap: a stream
    /// without line breaks (`< /dev/zero`) ends the run at once instead of filling the memory.
    static constexpr std::size_t cMaxLineBytes = 64 * 1024;
    /// Longest key name of `key NAME`; the longest a keyboard has ("Keypad MemSubtract") is shorter.
    static constexpr std::size_t cMaxKeyNameBytes = 32;

    /// A command's handler: returns an error message for a bad line, or nothing.
    using Handler = std::function<std::optional<std::string>(const std::vector<std::string>& args)>;

    ScriptRunner(Engine& engine, std::ostream& out);

    void AddCommand(const std::string& name, Handler handler);
    /// Runs the script to its end (0), up to `quit` (0), or to the first bad line (2, after
    /// writing "line N: what is wrong" to standard error, with Printable applied). A line longer
    /// than cMaxLineBytes and a stream that fails while being read are bad lines too.
    int Run(std::istream& script);

    std::ostream& Out() { return mOut; }

    // Building blocks for game commands -------------------------------------------------------
    void Frames(int count);
    void Down(Vec2 at);
    void Move(Vec2 at);
    void Up(Vec2 at);
    /// Down, a frame, up, a frame.
    void Tap(Vec2 at);
    /// Down, `steps` moves toward `to` with a frame each, up, a frame.
    void Drag(Vec2 from, Vec2 to, int steps = 10);
    /// The key goes down (and is released) for the next frame, and that frame runs.
    void Key(const std::string& name);

    static std::optional<int> ParseInt(const std::string& text);
    /// A finite number, optionally with a leading '+'; "inf", "nan" and numbers beyond the
    /// type's range are refused.
    static std::optional<float> ParseFloat(const std::string& text);
    static std::optional<double> ParseDouble(const std::string& text);
    /// A coordinate: a finite number within ±cMaxCoordinate.
    static std::optional<float> ParseCoordinate(const std::string& text);
    /// The text as it may be shown on a terminal: printable ASCII and valid UTF-8 (Japanese
    /// reads as it is) stay, every other byte (controls, NUL, broken UTF-8, invisible
    /// direction marks) becomes \xNN.
    static std::string Printable(std::string_view text);

private:
    /// Scrolls the list holding the button NAME by real drags until the button is fully visible.
    std::optional<std::string> Show(const std::string& name);
    std::optional<std::string> Execute(const std::vector<std::string>& words, bool& quit);

    static constexpr int cShowMaxStrokes = 200;    // drags `show` makes at most
    static constexpr int cShowSettleFrames = 600;  // frames `show` waits for a list to come to rest
    static constexpr int cShowHoldFrames = 6;      // frames the finger rests before it lifts
    static constexpr float cShowStepUnits = 40.0f; // reference units the finger moves per frame

    Engine& mEngine;
    std::ostream& mOut;
    std::map<std::string, Handler> mCommands;
    std::string mLine;    ///< the line being run, as written (`type` takes its text from it)
    bool mQueued = false; ///< a `queue` line: the command leaves its frame to the next `frames`
};

} // namespace engine
