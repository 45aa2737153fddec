/*
 * Renders the current local time in a numbered format. The separator is cached at file scope, so
 * ClockText does not read the regional pattern itself and a locale change shows only after
 * RefreshTimeSeparator.
 */
#include "slideshow/ClockText.h"

#include "data/ClockFormats.h"
#include "toolkit/ui/LocalClock.h"

using namespace quillmere;

namespace quillmere {
namespace {
char timeSeparator = ':';
}
} // namespace quillmere

std::string ClockText(std::int32_t index) {
    const LocalDateTime now = CurrentLocalDateTime();
    const ClockInstant instant{now.year, now.month, now.day, now.hour, now.minute, now.second};
    return ClockTextAt(index, instant, timeSeparator);
}

namespace quillmere {

void RefreshTimeSeparator() {
    timeSeparator = TimeSeparatorFromPattern(ShortTimePattern());
}

} // namespace quillmere
