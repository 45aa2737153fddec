/*
 * Computes retry waits against a fixed end time.
 */
#include "watcher/StartRetry.h"

#include <algorithm>

namespace quillmere {

StartRetry::StartRetry(Milliseconds now, Milliseconds bound) : end_(now + bound) {}

std::optional<StartRetry::Milliseconds> StartRetry::AfterFailure(Milliseconds now) {
    if (Spent(now))
        return std::nullopt;
    // With 300 ms left and a 1600 ms delay, this gives 300.
    const Milliseconds wait = std::min(delay_, end_ - now);
    delay_ = std::min(delay_ * 2, Milliseconds(2000));
    ++attempts_;
    return wait;
}

} // namespace quillmere
