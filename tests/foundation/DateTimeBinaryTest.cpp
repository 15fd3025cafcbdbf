/*
 * Checks that an encoded local time decodes to the same instant to within a microsecond, and that
 * a value whose two kind bits are both clear or both set is refused.
 */
#include "foundation/DateTimeBinary.h"
#include "engine/WallClock.h"

#include <gtest/gtest.h>

TEST(DateTimeBinaryTest, LocalTimesRoundTripExactlyAndCarryTheLocalMark) {
    const auto time = *engine::WallClock::ParseLocal("2026-12-23T09:30:00.1234567");
    const std::int64_t binary = DateTimeBinary::EncodeLocal(time);
    EXPECT_LT(binary, 0) << "the local mark is the top bit";
    const auto back = DateTimeBinary::Decode(binary);
    ASSERT_TRUE(back);
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::microseconds>(*back - time).count(), 0);
}

TEST(DateTimeBinaryTest, TicksCountFromTheYearOne) {
    const auto epoch = std::chrono::system_clock::time_point{};
    // The mask drops the two top bits, which mark the kind, so only the tick count is compared.
    EXPECT_EQ(static_cast<std::uint64_t>(DateTimeBinary::EncodeLocal(epoch)) & 0x3FFF'FFFF'FFFF'FFFFull,
              static_cast<std::uint64_t>(DateTimeBinary::cUnixEpochTicks));
    EXPECT_FALSE(DateTimeBinary::Decode(42)) << "no kind bits: not one of our times";
    EXPECT_FALSE(DateTimeBinary::Decode(-1)) << "both kind bits set";
}
