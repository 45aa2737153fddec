#include "slideshow/ShowTiming.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace quillmere {

std::int32_t ImageTimerInterval(std::int32_t intervalSeconds) {
    if (intervalSeconds <= 0)
        return 0;
    // The product of two 32-bit values fits in 64 bits; the result is clamped back.
    const std::int64_t milliseconds = std::int64_t{intervalSeconds} * 1000;
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(milliseconds, std::numeric_limits<std::int32_t>::max()));
}

} // namespace quillmere
