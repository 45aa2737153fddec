#pragma once
// Following whether the session's own lock screen is up, for the idle watcher: the locker that
// FindSessionLocker chooses (GNOME's lock screen, KDE's screen locker, else logind's LockedHint of
// this program's login session). Needs the process's application object (WatcherLoop); the
// callback runs on its thread.
#include "toolkit/dbus/SessionLock.h"

#include <functional>
#include <memory>

namespace quillmere {

class SessionLockWatch {
public:
    virtual ~SessionLockWatch() = default;
    // The locker followed (never None).
    virtual SessionLocker Locker() const = 0;
};

// Chooses the locker (bounded calls, as FindSessionLocker) and calls `changed(locked)` whenever
// the answer to "is the lock up" changes, starting from "not locked": after its first answer, on
// each of the locker's signals (ActiveChanged; logind's PropertiesChanged), every SessionLockPollMs
// beside them, and when the locker comes to its bus or leaves it (then: not locked). Each question
// is asked without waiting for its answer and bounded by LockCallMs; a locker that is missing,
// slow or answers anything but a boolean counts as not locked. Nothing when nothing can lock this
// session.
std::unique_ptr<SessionLockWatch> WatchSessionLock(std::function<void(bool locked)> changed);

// A backstop for a locker whose signal is lost: the question is asked again this often.
inline constexpr int SessionLockPollMs = 5000;

} // namespace quillmere
