#pragma once
// How far the clock label strays from its place, so that no pixel of it stays lit for hours (a
// screen that burns in). Pure logic: no toolkit, no OS.
#include "data/layout/ClockPlacement.h"

#include <cstdint>

namespace quillmere {

// The largest distance, in pixels along each axis, the label strays from its place.
inline constexpr std::int32_t LongestClockDrift = 2;

// The label's offset from its place in minute `minute` (any count of minutes, negative ones
// included): each axis within -LongestClockDrift..LongestClockDrift, visiting each of the 25
// offsets once every 25 minutes, row by row in alternating directions: one pixel from the previous
// minute's along one axis, but at the start of each round, which jumps back to the first corner.
LabelPlace ClockDriftOffset(std::int64_t minute);

} // namespace quillmere
