/*
 * Checks the conversion of seconds to the clock's duration, which gives no value where the span is
 * too long or is no finite number.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "Platform/Foundation/Clock.h"

TEST(ClockTest, ASpanLongerThanHalfTheClocksRangeIsNoDuration) {
    using std::chrono::milliseconds;
    constexpr double infinity = std::numeric_limits<double>::infinity();
    // A part of a millisecond is cut off, not rounded: 0.0009 s gives 0. The limit lies between
    // 4.6e9 and 4.7e9 seconds.
    const struct {
        double seconds;
        std::optional<Clock::Duration> duration;
    } cases[] = {
        {1.5, milliseconds(1500)}, {0.0009, milliseconds(0)},
        {-2, milliseconds(-2000)}, {4.6e9, milliseconds(4'600'000'000'000)},
        {4.7e9, std::nullopt},     {-4.7e9, std::nullopt},
        {1e300, std::nullopt},     {infinity, std::nullopt},
        {-infinity, std::nullopt}, {std::nan(""), std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(Clock::durationFromSeconds(c.seconds), c.duration) << c.seconds;
}
