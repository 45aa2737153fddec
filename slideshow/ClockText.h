#pragma once
// The clock as the windows show it: the current local time in one of the 36 formats, with the
// regional time separator.
#include <cstdint>
#include <string>

namespace quillmere {

// Reads the regional time separator that ClockText uses from then on; called at start-up and on
// every locale change (":" until the first call).
void RefreshTimeSeparator();

} // namespace quillmere

// Row `index` of ClockFormats rendered at this moment (one clock reading). An index outside 0..35
// renders row 0.
std::string ClockText(std::int32_t index);
