#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

/// The 64-bit date-time encoding of saved timestamps: 100-nanosecond ticks since 0001-01-01 of
/// the UTC time, with the top bit set to mark a local time (the two "kind" bits of the encoding).
/// Written as signed decimal text, so local times read as negative numbers.
class DateTimeBinary {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static constexpr std::int64_t cTicksPerSecond = 10'000'000;
    static constexpr std::int64_t cUnixEpochTicks = 621'355'968'000'000'000; ///< 1970-01-01 in ticks

    /// A local time, encoded.
    static std::int64_t EncodeLocal(TimePoint time);
    /// Back to the time; empty for a value whose kind bits are not "local" or "UTC".
    static std::optional<TimePoint> Decode(std::int64_t binary);
};
