#pragma once
// Where the clock label goes. Pure logic: no toolkit, no OS.
#include <cstdint>

namespace quillmere {

struct LabelPlace {
    std::int32_t left = 0;
    std::int32_t top = 0;
    bool operator==(const LabelPlace&) const = default;
};

// The label's place for `clockPosition` in a window of windowWidth x windowHeight, for a label of
// labelWidth x labelHeight: 0 left-top, 1 right-top, 2 left-bottom, 3 right-bottom, 4 centre of
// the top side, 5 centre of the bottom side, 2 pixels from the edges; centring truncates toward
// zero. Any other value keeps `current`.
LabelPlace ClockLabelPlace(std::int32_t clockPosition, std::int32_t windowWidth,
                           std::int32_t windowHeight, std::int32_t labelWidth,
                           std::int32_t labelHeight, LabelPlace current);

} // namespace quillmere
