#include "engine/SessionRecorder.h"

#include "engine/Engine.h"

#include <cstdio>

namespace engine {

namespace {

std::string Number(double value) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.9g", value);
    return buffer;
}

/// A coordinate written so that it reads back as the same float.
std::string Coordinate(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
    return buffer;
}

} // namespace

SessionRecorder::SessionRecorder(std::ostream& out, std::int64_t playedTicks) : mOut(out), mWritten(playedTicks) {}

void SessionRecorder::Raw(const std::string& line) {
    if (!mQuitted) {
        mOut << line << '\n';
    }
}

void SessionRecorder::PlayUpTo(std::int64_t tick) {
    // A script's `frames` is capped, so a long quiet stretch takes several lines.
    while (mWritten < tick - 1) {
        const std::int64_t count = std::min<std::int64_t>(tick - 1 - mWritten, 5'184'000);
        mOut << "frames " << count << '\n';
        mWritten += count;
    }
}

void SessionRecorder::At(std::int64_t tick, const std::string& line) {
    if (mQuitted) {
        return;
    }
    PlayUpTo(tick);
    mOut << line << '\n';
    mLastLineTick = tick;
}

void SessionRecorder::Input(std::int64_t tick, const InputEvent& event) {
    const std::string at = Coordinate(event.position.x) + " " + Coordinate(event.position.y);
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
        At(tick, "background");
        break;
    case InputEvent::Type::Resume:
        At(tick, "foreground");
        break;
    case InputEvent::Type::Quit:
        // The state the game quits in is checked too, unless lines for this tick came before it
        // (what they queued would be in it).
        if (mLastLineTick != tick && tick > 1) {
            Checkpoint(tick - 1);
        }
        At(tick, "quit");
        mOut.flush();
        mQuitted = true;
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

void SessionRecorder::Skipped(std::int64_t tick, double seconds) { At(tick, "skip " + Number(seconds)); }

void SessionRecorder::TickDone(std::int64_t tick) {
    if (tick % cCheckpointTicks == 0) {
        Checkpoint(tick);
    }
}

void SessionRecorder::Checkpoint(std::int64_t tick) {
    if (mQuitted || !mDigest || tick == mLastCheckpoint) {
        return;
    }
    PlayUpTo(tick + 1);
    mOut << "checkpoint " << tick << ' ' << mDigest() << '\n';
    mLastCheckpoint = tick;
    mOut.flush();
}

void SessionRecorder::Finish(std::int64_t tick) {
    if (mQuitted) {
        return;
    }
    PlayUpTo(tick + 1);
    Checkpoint(tick);
    mOut << cEndLine << '\n';
    mOut.flush();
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
