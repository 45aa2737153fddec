#pragma once
// The clock as the windows show it: the current local time in one of the 36 formats, with the
// regional time separator.
#include <cstdint>
#include <string>

namespace quillmere {

// The regional time separator in use: read by RefreshTimeSeparator at start-up and on every
// locale change; ":" until then.
char CurrentTimeSeparator();
void RefreshTimeSeparator();

} // namespace quillmere

// Row `index` of ClockFormats rendered at this moment (one clock reading). An index outside 0..35
// renders row 0.
std::string ClockText(std::int32_t index);
