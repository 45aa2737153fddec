#pragma once
// The idle watcher's decisions: when the slideshow starts, when it is asked to end, and when the
// watcher next needs to look at the idle time. Pure logic: the caller brings the clock, the idle
// source's reading and the events, and carries out what each step says.
//
// The watcher counts a quiet stretch from the latest of: the last input the idle source saw, the
// watcher's start, the end of the last show, the release of the last inhibit, the last simulated
// activity and the unlock of the session's own lock screen. A show starts once that
// stretch reaches the wait, no inhibit is held and the session is not locked. So a show that fails
// at once, a film that held an inhibit for an hour, or a lock screen the user has just left, never
// brings the next show before a whole wait has passed.
//
// The session's lock screen hides whatever runs beneath it: while it is up no show starts, and a
// show that runs when it comes up is asked to end, so the user who unlocks finds the desktop, not
// a show to dismiss a second time.
#include <chrono>
#include <cstdint>
#include <optional>

namespace quillmere {

class IdleWatch {
public:
    using Milliseconds = std::chrono::milliseconds;

    enum class Action {
        None,
        StartShow, // start the slideshow now; report its end through ShowEnded
        EndShow,   // ask the running slideshow to end; its end still comes through ShowEnded
    };
    struct Step {
        Action action = Action::None;
        // When to call Check again, from now; nothing: only an event can change anything.
        std::optional<Milliseconds> checkAfter;
    };

    // `wait` > 0; `now` on a monotonic clock, the same for every call.
    IdleWatch(Milliseconds wait, Milliseconds now);

    // The idle source says no input came for `idle`.
    Step Check(Milliseconds now, Milliseconds idle);
    // The slideshow process ended, however it ended (also when it could not start).
    Step ShowEnded(Milliseconds now);
    // Whether any inhibit is held now, after one was taken or released.
    Step InhibitChanged(Milliseconds now, bool held);
    // Whether the session's own lock screen is up, after it came up or went (a repeated answer is
    // harmless). Coming up while a show runs: EndShow. Going: the quiet stretch starts again.
    Step LockChanged(Milliseconds now, bool locked);
    // A program said the user is active: the quiet stretch starts again and a running show ends.
    Step Activity(Milliseconds now);

    // The idle source tells by itself when the time since the last input reaches the wait (it
    // calls Check then): while that input is what the stretch counts from, no check is timed.
    void SetIdlenessSignalled(bool signalled) { idlenessSignalled_ = signalled; }

    bool ShowRunning() const { return showRunning_; }
    // When the running show started (meaningful while ShowRunning()).
    Milliseconds ShowStartedAt() const { return showStartedAt_; }

private:
    Step Due(Milliseconds now, Milliseconds idle);

    Milliseconds wait_;
    Milliseconds rearmedAt_;
    Milliseconds showStartedAt_{0};
    bool showRunning_ = false;
    bool inhibited_ = false;
    bool locked_ = false;
    bool idlenessSignalled_ = false;
};

} // namespace quillmere
