#include "engine/SessionRecorder.h"

#include "engine/Engine.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {

/// A number written so that it reads back as the same double: the game is told the same time.
std::string Number(double value) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return buffer;
}

/// A coordinate written so that it reads back as the same float.
std::string Coordinate(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
    return buffer;
}

/// A script's `frames` is capped, so a long quiet stretch takes several lines.
constexpr std::int64_t cMostFramesALine = 5'184'000;

} // namespace

SessionRecorder::SessionRecorder(std::ostream* out, std::int64_t playedTicks, WallClock::TimePoint start)
    : mOut(out), mWritten(playedTicks), mReplayClock(start) {}

void SessionRecorder::Write(const std::string& line) {
    mText += line;
    mText += '\n';
    if (mOut != nullptr) {
        *mOut << line << '\n';
    }
}

void SessionRecorder::Raw(const std::string& line) {
    if (!mQuitted) {
        Write(line);
    }
}

std::string SessionRecorder::FramesLines(std::int64_t from, std::int64_t to) {
    std::string lines;
    while (from < to) {
        const std::int64_t count = std::min(to - from, cMostFramesALine);
        lines += "frames " + std::to_string(count) + "\n";
        from += count;
    }
    return lines;
}

void SessionRecorder::PlayUpTo(std::int64_t tick) {
    if (mWritten >= tick - 1) {
        return;
    }
    std::string lines = FramesLines(mWritten, tick - 1);
    lines.pop_back();
    Write(lines);
    mReplayClock += (tick - 1 - mWritten) * WallClock::Step(cReplayFrameSeconds);
    mWritten = tick - 1;
}

void SessionRecorder::At(std::int64_t tick, const std::string& line) {
    if (mQuitted) {
        return;
    }
    PlayUpTo(tick);
    Write(line);
    mLastLineTick = tick;
}

void SessionRecorder::Input(std::int64_t tick, const InputEvent& event, bool inTick) {
    const std::string at = Coordinate(event.position.x) + " " + Coordinate(event.position.y);
    // The application's events are delivered at once by their plain commands, and queued for
    // their tick when they came during it.
    const std::string queued = inTick ? "queue " : "";
    switch (event.type) {
    case InputEvent::Type::TouchDown:
        At(tick, "down " + at);
        break;
    case InputEvent::Type::TouchMove:
        At(tick, "move " + at);
        break;
    case InputEvent::Type::TouchUp:
        At(tick, "up " + at);
        break;
    case InputEvent::Type::Pause:
        At(tick, queued + "background");
        break;
    case InputEvent::Type::Resume:
        At(tick, queued + "foreground");
        break;
    case InputEvent::Type::Quit:
        if (mQuitted || mQuitting) {
            break;
        }
        // The state the game quits in is checked too: a quit during a tick once the tick is over,
        // one before it now, unless lines for this tick came before it (what they queued would
        // be in it).
        if (!inTick && mLastLineTick != tick && tick > 1) {
            Checkpoint(tick - 1);
        }
        At(tick, queued + "quit");
        if (inTick) {
            mQuitting = true; // what else this tick brings is written, then the frame that plays it
        } else {
            mQuitted = true;
            if (mOut != nullptr) {
                mOut->flush();
            }
        }
        break;
    case InputEvent::Type::KeyDown:
        // A name a script can carry: one word of printable ASCII.
        if (!event.key.empty() && event.key.size() <= 32 && event.key.find_first_of(" \t\r\n") == std::string::npos) {
            At(tick, "queue key " + event.key);
        }
        break;
    }
}

void SessionRecorder::Typing(std::int64_t tick, eTyping what, std::string_view text) {
    switch (what) {
    case eTyping::INSERT:
        if (!text.empty()) {
            At(tick, "queue type " + Quoted(text));
        }
        break;
    case eTyping::BACKSPACE:
        At(tick, "queue key Backspace");
        break;
    case eTyping::DONE:
        At(tick, "queue enter");
        break;
    case eTyping::CANCEL:
        At(tick, "queue key Escape");
        break;
    }
}

void SessionRecorder::Skipped(std::int64_t tick, double seconds) {
    const std::string text = Number(seconds);
    At(tick, "skip " + text);
    mReplayClock += WallClock::Step(std::strtod(text.c_str(), nullptr));
}

void SessionRecorder::ClockRead(std::int64_t tick, WallClock::TimePoint now, bool inTick) {
    if (mQuitted) {
        return;
    }
    const auto frame = WallClock::Step(cReplayFrameSeconds);
    // The replay reads during tick T after that tick's frame has moved its clock.
    const WallClock::TimePoint wanted = inTick ? now - frame : now;
    // The move is written with half a count more, away from zero, so that its cut to whole counts
    // lands on the moment; a move too large for a double's precision takes a second line.
    for (int line = 0; line < 3; ++line) {
        const auto ahead = tick - 1 > mWritten ? (tick - 1 - mWritten) * frame : WallClock::TimePoint::duration::zero();
        if (mReplayClock + ahead == wanted) {
            break;
        }
        const auto counts = (wanted - (mReplayClock + ahead)).count();
        const double seconds = (static_cast<double>(counts) + (counts < 0 ? -0.5 : 0.5)) *
                               std::chrono::duration<double>(WallClock::TimePoint::duration(1)).count();
        char buffer[48];
        std::snprintf(buffer, sizeof buffer, "%.10f", seconds);
        // Not a line of the tick's events: the state it leaves is that of the lines before.
        PlayUpTo(tick);
        Write(std::string("clock ") + buffer);
        mReplayClock += WallClock::Step(std::strtod(buffer, nullptr));
    }
}

void SessionRecorder::TickDone(std::int64_t tick) {
    if (mQuitting) {
        mQuitting = false;
        PlayUpTo(tick + 1);
        mLastCheckpoint = -1;
        Checkpoint(tick);
        mQuitted = true;
        if (mOut != nullptr) {
            mOut->flush();
        }
        return;
    }
    if (tick % cCheckpointTicks == 0) {
        Checkpoint(tick);
    }
    if (mSnapshot) {
        const Snapshot done = std::exchange(mSnapshot, {});
        done(SoFar(tick));
    }
}

void SessionRecorder::Checkpoint(std::int64_t tick) {
    if (mQuitted || !mDigest || tick == mLastCheckpoint) {
        return;
    }
    PlayUpTo(tick + 1);
    // The state may read the clock, which may write the move that brings the replay's in step.
    const std::string digest = mDigest();
    Write("checkpoint " + std::to_string(tick) + " " + digest);
    mLastCheckpoint = tick;
    if (mOut != nullptr) {
        mOut->flush();
    }
}

std::string SessionRecorder::SoFar(std::int64_t tick) {
    if (mQuitted) {
        return mText;
    }
    // The digest first: what it writes (nothing, or a clock move) belongs to the recording.
    const std::string digest = mDigest && tick != mLastCheckpoint ? mDigest() : "";
    std::string script = mText + FramesLines(mWritten, tick);
    if (!digest.empty()) {
        script += "checkpoint " + std::to_string(tick) + " " + digest + "\n";
    }
    return script + cEndLine + "\n";
}

void SessionRecorder::Finish(std::int64_t tick) {
    if (mQuitted) {
        return;
    }
    PlayUpTo(tick + 1);
    Checkpoint(tick);
    Write(cEndLine);
    if (mOut != nullptr) {
        mOut->flush();
    }
}

SessionRecorder* SessionRecorder::Active() {
    Engine* engine = Engine::CurrentOrNull();
    return engine != nullptr ? engine->Recorder() : nullptr;
}

void SessionRecorder::NoteTyping(eTyping what, std::string_view text) {
    if (SessionRecorder* recorder = Active()) {
        recorder->Typing(Engine::Current().FrameCount() + 1, what, text);
    }
}

void SessionRecorder::NoteCommand(const std::string& line) {
    if (SessionRecorder* recorder = Active()) {
        recorder->At(Engine::Current().FrameCount() + 1, line);
    }
}

std::string SessionRecorder::Quoted(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '\n' || c == '\r') {
            continue; // the keyboard drops control characters; a script line cannot hold them
        }
        if (c == '"' || c == '\\') {
            quoted.push_back('\\');
        }
        quoted.push_back(c);
    }
    quoted.push_back('"');
    return quoted;
}

} // namespace engine
