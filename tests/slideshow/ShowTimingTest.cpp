// How long each picture stays on show.
#include "slideshow/ShowTiming.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

using namespace quillmere;

namespace {

struct IntervalCase {
    std::int32_t seconds;
    std::int32_t milliseconds;
};

class ImageTimer : public testing::TestWithParam<IntervalCase> {};

TEST_P(ImageTimer, IntervalIsSecondsTimesAThousandWithoutWrapping) {
    EXPECT_EQ(ImageTimerInterval(GetParam().seconds), GetParam().milliseconds);
}

constexpr std::int32_t Max32 = std::numeric_limits<std::int32_t>::max();

INSTANTIATE_TEST_SUITE_P(
    Intervals, ImageTimer,
    testing::Values(IntervalCase{10, 10000}, IntervalCase{1000, 1000000}, IntervalCase{1, 1000},
                    IntervalCase{0, 0},  // the first picture stays
                    IntervalCase{-1, 0}, // never a timer that fires at once
                    IntervalCase{std::numeric_limits<std::int32_t>::min(), 0},
                    IntervalCase{2147483, 2147483000},
                    IntervalCase{2147484, Max32}, // 32-bit product would be negative
                    IntervalCase{4294968, Max32}, // 32-bit product would wrap to 704 ms
                    IntervalCase{Max32, Max32}));

} // namespace
