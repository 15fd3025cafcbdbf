#pragma once

#include "engine/Math.h"

#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Engine;

/// Plays a script against the engine: one command a line, run in order. Blank lines and lines
/// starting with '#' are skipped. Every touch goes through the engine's real input path.
///
/// Built-in commands (coordinates in reference units, origin at the screen centre, y up):
///   frames N | down X Y | move X Y | up X Y | tap X Y | drag X1 Y1 X2 Y2 [STEPS]
///   press NAME | show NAME | background | foreground | quit | clock +SECONDS | screenshot FILE
/// The game adds its own commands with AddCommand.
class ScriptRunner {
public:
    /// A command's handler: returns an error message for a bad line, or nothing.
    using Handler = std::function<std::optional<std::string>(const std::vector<std::string>& args)>;

    ScriptRunner(Engine& engine, std::ostream& out);

    void AddCommand(const std::string& name, Handler handler);
    /// Runs the script to its end (0), up to `quit` (0), or to the first bad line (2, after
    /// writing "line N: what is wrong" to standard error).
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

    static std::optional<int> ParseInt(const std::string& text);
    static std::optional<float> ParseFloat(const std::string& text);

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
};

} // namespace engine
