#pragma once

#include "engine/Backend.h"

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

namespace engine {

/// Writes what happens to a running game as a script that plays it again: every input event,
/// typed text, skipped time and clock move at the tick it reached the game, and every
/// cCheckpointTicks ticks a digest of the game's state (`checkpoint TICK DIGEST`), so that a
/// replay that goes its own way says where. The script's lines are those ScriptRunner reads.
///
/// A line is placed by the tick it belongs to: an event handled during tick T, or between ticks
/// T - 1 and T, is written after `frames` that play up to T - 1, so that the next frame of the
/// replay (tick T) is the one that handles it. Events are queued, not played: several of them
/// land in one tick as they did.
class SessionRecorder {
public:
    /// Ticks between two checkpoints: five seconds of play.
    static constexpr std::int64_t cCheckpointTicks = 300;
    /// The last line of a recording whose session ended without a quit.
    static constexpr const char* cEndLine = "# the session ended without quitting: the game did not save at its end";
    /// What the player typed into the open keyboard.
    enum class eTyping { INSERT, BACKSPACE, DONE, CANCEL };
    /// The state digest a checkpoint carries; empty writes none.
    using Digest = std::function<std::string()>;

    /// Writes to `out`, which must outlive the recorder; `playedTicks` is the engine's tick count
    /// when recording begins.
    SessionRecorder(std::ostream& out, std::int64_t playedTicks);

    void SetDigest(Digest digest) { mDigest = std::move(digest); }

    /// A line written as it stands (the header, comments).
    void Raw(const std::string& line);
    /// A script line to run before tick `tick` is played.
    void At(std::int64_t tick, const std::string& line);
    /// An input event the engine handles in tick `tick` (or just before it).
    void Input(std::int64_t tick, const InputEvent& event);
    /// Typing into the open keyboard, before tick `tick`.
    void Typing(std::int64_t tick, eTyping what, std::string_view text = {});
    /// Wall time the game is told as skipped at tick `tick` (a stall).
    void Skipped(std::int64_t tick, double seconds);
    /// Tick `tick` has been played: a checkpoint when one is due.
    void TickDone(std::int64_t tick);
    /// The end of the session at tick `tick`: the last frames and a checkpoint. After a quit
    /// nothing more is written.
    void Finish(std::int64_t tick);
    bool Quitted() const { return mQuitted; }

    /// The recorder of the running engine's session, if one is recording.
    static SessionRecorder* Active();
    /// Typing noted by the platform's keyboard or a script, for the active recorder if any.
    static void NoteTyping(eTyping what, std::string_view text = {});
    /// A script line (a game command that is no input, such as what the video network answers)
    /// for the active recorder, before the next tick.
    static void NoteCommand(const std::string& line);

    /// `text` as `type` takes it back: in double quotes, with \" and \\ escaped.
    static std::string Quoted(std::string_view text);

private:
    /// Writes `frames` up to tick `tick` - 1.
    void PlayUpTo(std::int64_t tick);
    void Checkpoint(std::int64_t tick);

    std::ostream& mOut;
    std::int64_t mWritten; ///< ticks the lines so far play
    std::int64_t mLastCheckpoint = -1;
    std::int64_t mLastLineTick = -1; ///< the tick the last line was written for
    Digest mDigest;
    bool mQuitted = false;
};

} // namespace engine
