#pragma once
// The slideshow's timing: how long each picture stays on show. Pure logic: no toolkit, no OS.
#include <cstdint>

namespace quillmere {

// The image timer's interval for `intervalSeconds`: seconds x 1000 milliseconds. Zero and negative
// values give 0, which keeps the timer from running (the first picture stays); a product beyond the
// signed 32-bit range gives the largest interval that fits, about 24.8 days.
std::int32_t ImageTimerInterval(std::int32_t intervalSeconds);

} // namespace quillmere
