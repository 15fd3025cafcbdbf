/*
 * Shifts system-clock time to ticks counted from year 1 and keeps the kind in the top two bits,
 * which leaves 62 bits for the ticks.
 */
#include "foundation/DateTimeBinary.h"

namespace {

constexpr std::uint64_t cKindMask = 0xC000'0000'0000'0000ull;
constexpr std::uint64_t cLocalKind = 0x8000'0000'0000'0000ull;
constexpr std::uint64_t cUtcKind = 0x4000'0000'0000'0000ull;

} // namespace

std::int64_t DateTimeBinary::EncodeLocal(TimePoint time) {
    const auto ticks = std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, cTicksPerSecond>>>(
                           time.time_since_epoch())
                           .count() +
                       cUnixEpochTicks;
    // The OR is done unsigned because the mark is the sign bit: 1970-01-01 00:00 UTC becomes
    // -8602016068854775808.
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks) | cLocalKind);
}

std::optional<DateTimeBinary::TimePoint> DateTimeBinary::Decode(std::int64_t binary) {
    const std::uint64_t bits = static_cast<std::uint64_t>(binary);
    const std::uint64_t kind = bits & cKindMask;
    // Both other patterns, 00 and 11, are refused, so a plain 0 gives nothing.
    if (kind != cLocalKind && kind != cUtcKind) {
        return std::nullopt;
    }
    const auto ticks = static_cast<std::int64_t>(bits & ~cKindMask) - cUnixEpochTicks;
    return TimePoint(std::chrono::duration_cast<TimePoint::duration>(
        std::chrono::duration<std::int64_t, std::ratio<1, cTicksPerSecond>>(ticks)));
}
