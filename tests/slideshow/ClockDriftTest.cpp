#include "slideshow/ClockDrift.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <utility>

using namespace quillmere;

namespace {

// Over several rounds, negative minutes and the turn of a day included: every offset stays within
// the bound, the label moves each minute (nothing stays lit where it was), one pixel at a time
// within a round, and each round covers every offset once.
TEST(ClockDrift, MovesEveryMinuteWithinTheBoundCoveringEveryOffset) {
    for (const std::int64_t first :
         {std::int64_t{-75}, std::int64_t{0}, std::int64_t{1435}, std::int64_t{29'000'000}}) {
        std::set<std::pair<int, int>> seen;
        LabelPlace previous = ClockDriftOffset(first - 1);
        for (std::int64_t minute = first; minute < first + 25; ++minute) {
            const LabelPlace offset = ClockDriftOffset(minute);
            EXPECT_LE(std::abs(offset.left), LongestClockDrift) << minute;
            EXPECT_LE(std::abs(offset.top), LongestClockDrift) << minute;
            EXPECT_NE(offset, previous) << "the clock stays put in minute " << minute;
            const int moved =
                std::abs(offset.left - previous.left) + std::abs(offset.top - previous.top);
            const bool roundStarts = ((minute % 25) + 25) % 25 == 0;
            if (!roundStarts) {
                EXPECT_EQ(moved, 1) << "a jump in minute " << minute;
            }
            seen.insert({offset.left, offset.top});
            previous = offset;
        }
        EXPECT_EQ(seen.size(), 25u) << "from minute " << first;
    }
}

TEST(ClockDrift, DependsOnTheMinuteAlone) {
    EXPECT_EQ(ClockDriftOffset(7), ClockDriftOffset(7 + 25 * 1000));
    EXPECT_EQ(ClockDriftOffset(-1), ClockDriftOffset(24));
}

} // namespace
