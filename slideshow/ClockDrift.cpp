#include "slideshow/ClockDrift.h"

namespace quillmere {

LabelPlace ClockDriftOffset(std::int64_t minute) {
    constexpr std::int64_t side = 2 * LongestClockDrift + 1;
    constexpr std::int64_t cells = side * side;
    const std::int64_t step = ((minute % cells) + cells) % cells;
    // Row by row, every other row walked backwards: each step moves one pixel.
    const std::int64_t row = step / side;
    const std::int64_t along = step % side;
    const std::int64_t column = row % 2 == 0 ? along : side - 1 - along;
    return {static_cast<std::int32_t>(column - LongestClockDrift),
            static_cast<std::int32_t>(row - LongestClockDrift)};
}

} // namespace quillmere
