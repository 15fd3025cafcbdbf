#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The date and time of the world outside the game. Either the machine's real clock, or an
/// injected clock that starts at a given time and moves only by frame time and explicit jumps,
/// so headless runs are repeatable.
class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    /// The machine's clock.
    WallClock() = default;
    /// An injected clock starting at `start`.
    explicit WallClock(TimePoint start) : mInjected(true), mNow(start) {}

    TimePoint Now() const { return mInjected ? mNow : std::chrono::system_clock::now(); }
    bool IsInjected() const { return mInjected; }
    /// Moves an injected clock on (negative values move it back); the real clock ignores this.
    void Advance(double seconds);

    /// Reads local time written as ISO 8601 ("2026-12-23T09:30:00", optionally with ".fff"
    /// fractions; a space may stand for the "T"). Empty when the text is not such a time.
    static std::optional<TimePoint> ParseLocal(std::string_view text);
    /// Writes a time as local ISO 8601 with milliseconds.
    static std::string FormatLocal(TimePoint time);

private:
    bool mInjected = false;
    TimePoint mNow{};
};

} // namespace engine
