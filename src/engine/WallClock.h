#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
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

    /// An injected clock stays between these moments (seconds since 1970-01-01T00:00:00Z:
    /// 1800-01-01 and 2250-01-01, UTC). The clock counts nanoseconds in 64 bits, which ends
    /// in 1677 and 2262; keeping well inside means no jump or frame can wrap it.
    static constexpr std::int64_t cEarliestSeconds = -5'364'662'400;
    static constexpr std::int64_t cLatestSeconds = 8'835'955'200;
    /// The years ParseLocal accepts; any local time of them lies inside the clock's range.
    static constexpr int cFirstYear = 1900;
    static constexpr int cLastYear = 2200;

    /// The machine's clock.
    WallClock() = default;
    /// An injected clock starting at `start`.
    explicit WallClock(TimePoint start) : mInjected(true), mNow(start) {}

    /// Called with what the injected clock answers each time the game reads it.
    using Reader = std::function<void(TimePoint)>;

    TimePoint Now() const {
        if (!mInjected) {
            return std::chrono::system_clock::now();
        }
        if (mReader) {
            mReader(mNow);
        }
        return mNow;
    }
    bool IsInjected() const { return mInjected; }
    /// Told of every reading of an injected clock from now on (a recording keeps a replay's
    /// clock in step where the game looks at it); empty stops.
    void SetReader(Reader reader) { mReader = std::move(reader); }
    /// Moves an injected clock on (negative values move it back); the real clock ignores this.
    /// Refuses, leaving the clock where it is and returning false, a jump that is not a finite
    /// number or that would take the clock outside cEarliestSeconds..cLatestSeconds.
    bool Advance(double seconds);
    /// What Advance(seconds) adds to the clock: the seconds cut to whole clock counts, towards zero.
    static TimePoint::duration Step(double seconds) {
        return std::chrono::duration_cast<TimePoint::duration>(std::chrono::duration<double>(seconds));
    }
    /// Whether a moment lies inside cEarliestSeconds..cLatestSeconds.
    static bool InRange(TimePoint time);

    /// Reads local time written as ISO 8601 ("2026-12-23T09:30:00", optionally with a fraction
    /// of one to nine digits, ".250"; a space may stand for the "T"). Exactly two digits a field
    /// and four for the year (cFirstYear..cLastYear), nothing before or after. The fields must
    /// name a real moment: month 1-12, a day the month has (leap years counted), hours 0-23,
    /// minutes and seconds 0-59, and a time the local clock shows on that day (not one skipped
    /// when summer time begins). Empty when the text is not such a time; `why` then says what
    /// is wrong, in a few words.
    static std::optional<TimePoint> ParseLocal(std::string_view text, std::string* why = nullptr);
    /// Writes a time as local ISO 8601 with milliseconds.
    static std::string FormatLocal(TimePoint time);

private:
    bool mInjected = false;
    TimePoint mNow{};
    Reader mReader;
};

} // namespace engine
