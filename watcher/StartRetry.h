#pragma once
// How the idle watcher's start waits for a session that is slow to answer (a login on a busy
// machine: the X server or the session bus do not answer in time). Pure logic: the caller brings a
// monotonic clock and makes the attempts.
//
// The first retry comes 100 ms after a failure, each later one twice as long after the one before,
// at most 2 s; no attempt starts after `bound` from the first, and the last one is timed to start
// at the bound itself, so a source that comes up late in the bound is still met.
#include <chrono>
#include <optional>

namespace quillmere {

class StartRetry {
public:
    using Milliseconds = std::chrono::milliseconds;

    static constexpr Milliseconds DefaultBound{30'000};

    // `now` is when the first attempt starts; `bound` > 0.
    explicit StartRetry(Milliseconds now, Milliseconds bound = DefaultBound);

    // The attempt that started earlier failed at `now`: how long to wait before the next one, or
    // nothing when the bound is spent (the caller gives up and says why).
    std::optional<Milliseconds> AfterFailure(Milliseconds now);

    // Attempts made so far (the first counts), for the message that gives up.
    int Attempts() const { return attempts_; }
    // Whether an attempt started at `now` would be the last the bound allows.
    bool Spent(Milliseconds now) const { return now >= end_; }

private:
    Milliseconds end_;
    Milliseconds delay_{100};
    int attempts_ = 1;
};

} // namespace quillmere
