/*
 * Turns the command line's idle time into seconds, reading the unit from the last character before
 * the digits.
 */
#include "watcher/IdleDuration.h"

#include <cstdint>

namespace quillmere {

std::optional<std::chrono::seconds> ParseIdleDuration(std::string_view text) {
    std::int64_t unit = 60;
    if (!text.empty()) {
        switch (text.back()) {
        case 's':
            unit = 1;
            text.remove_suffix(1);
            break;
        case 'm':
            text.remove_suffix(1);
            break;
        case 'h':
            unit = std::int64_t{60} * 60;
            text.remove_suffix(1);
            break;
        default:
            break;
        }
    }
    if (text.empty())
        return std::nullopt;
    std::int64_t seconds = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        // Each digit is scaled as it is added: "10" gives 60, then 600 seconds.
        seconds = seconds * 10 + (c - '0') * unit;
        // Checked at every digit, so the sum can never overflow however many digits follow.
        if (seconds > LongestIdleWait.count() * 10)
            return std::nullopt;
    }
    // The check in the loop is looser than the limit: "25h" reaches 90000, passes there and is
    // refused here.
    if (seconds == 0 || seconds > LongestIdleWait.count())
        return std::nullopt;
    return std::chrono::seconds(seconds);
}

} // namespace quillmere
