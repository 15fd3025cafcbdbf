#pragma once

#include "engine/Backend.h"
#include "engine/WallClock.h"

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
/// replay (tick T) is the one that handles it. Events handled during a tick are queued, not
/// played: several of them land in one tick as they did.
///
/// The replay's clock moves by cReplayFrameSeconds a frame, the session's by whatever moved it
/// (a window's by the wall time its frames took, and by the time it spent in the background).
/// Wherever the game reads the clock, the recorder writes the `clock` move that brings the
/// replay's to the same moment, so the replay reads what the session read.
class SessionRecorder {
public:
    /// Ticks between two checkpoints: five seconds of play.
    static constexpr std::int64_t cCheckpointTicks = 300;
    /// The last line of a recording whose session ended without a quit.
    static constexpr const char* cEndLine = "# the session ended without quitting: the game did not save at its end";
    /// What a replay's frame moves its clock by (a headless frame).
    static constexpr float cReplayFrameSeconds = 1.0f / 60.0f;
    /// What the player typed into the open keyboard.
    enum class eTyping { INSERT, BACKSPACE, DONE, CANCEL };
    /// The state digest a checkpoint carries; empty writes none.
    using Digest = std::function<std::string()>;
    /// Takes the session so far as a script.
    using Snapshot = std::function<void(const std::string& script)>;

    /// Writes to `out` as it goes, when it is not null (it must outlive the recorder), and keeps
    /// the script in memory. `playedTicks` is the engine's tick count when recording begins;
    /// `start` is the clock the replay begins with (the one its header names).
    SessionRecorder(std::ostream* out, std::int64_t playedTicks, WallClock::TimePoint start);

    void SetDigest(Digest digest) { mDigest = std::move(digest); }

    /// A line written as it stands (the header, comments).
    void Raw(const std::string& line);
    /// A script line to run before tick `tick` is played.
    void At(std::int64_t tick, const std::string& line);
    /// An input event the engine handles in tick `tick`: during it (`inTick`: the replay queues
    /// it for that tick) or at once just before it.
    void Input(std::int64_t tick, const InputEvent& event, bool inTick = true);
    /// Typing into the open keyboard, before tick `tick`.
    void Typing(std::int64_t tick, eTyping what, std::string_view text = {});
    /// Wall time the game is told as skipped at tick `tick` (a stall).
    void Skipped(std::int64_t tick, double seconds);
    /// The game read the clock, `now`, during tick `tick` (`inTick`) or just before it.
    void ClockRead(std::int64_t tick, WallClock::TimePoint now, bool inTick);
    /// Tick `tick` has been played: a checkpoint when one is due, the snapshot asked for.
    void TickDone(std::int64_t tick);
    /// The end of the session at tick `tick`: the last frames and a checkpoint. After a quit
    /// nothing more is written.
    void Finish(std::int64_t tick);
    bool Quitted() const { return mQuitted; }

    /// The session up to the end of tick `tick` (played), as a script that replays it and checks
    /// the state it ends in; the recording itself goes on unchanged.
    std::string SoFar(std::int64_t tick);
    /// Hands `done` the session so far once the tick now playing (or, between ticks, the next)
    /// is over: SoFar of that tick. A later request replaces one still waiting.
    void SnapshotAfterTick(Snapshot done) { mSnapshot = std::move(done); }
    /// What the recording holds so far.
    const std::string& Text() const { return mText; }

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
    void Write(const std::string& line);
    /// Writes `frames` up to tick `tick` - 1.
    void PlayUpTo(std::int64_t tick);
    /// The `frames` lines from `from` played ticks up to `to`.
    static std::string FramesLines(std::int64_t from, std::int64_t to);
    void Checkpoint(std::int64_t tick);

    std::ostream* mOut;
    std::string mText;
    std::int64_t mWritten; ///< ticks the lines so far play
    std::int64_t mLastCheckpoint = -1;
    std::int64_t mLastLineTick = -1;   ///< the tick the last line was written for
    WallClock::TimePoint mReplayClock; ///< the replay's clock after the lines so far
    Digest mDigest;
    Snapshot mSnapshot;
    bool mQuitting = false; ///< a quit was queued for the tick now playing
    bool mQuitted = false;
};

} // namespace engine
