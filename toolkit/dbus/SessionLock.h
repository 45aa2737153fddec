#pragma once
// Locking the session with the session's own locker, as the show ends when the user asks for it:
// GNOME Shell's lock screen (org.gnome.ScreenSaver on the session bus), KDE's (KWin's screen
// locker: org.freedesktop.ScreenSaver where org.kde.screensaver is also owned), else logind's Lock
// for this program's login session (org.freedesktop.login1 on the system bus), which a locker such
// as swayidle or xss-lock carries out. Every bus call is bounded by LockCallMs: a locker that is
// missing, slow or answers garbage costs at most that, never a hang. KDE's locker is chosen only
// where org.freedesktop.ScreenSaver belongs to another connection than this process's own (the
// idle watcher may serve that name itself where no desktop does).
#include <functional>
#include <string>

class QObject;

namespace quillmere {

enum class SessionLocker { None, Gnome, Kde, Logind };

struct SessionLockOffer {
    SessionLocker locker = SessionLocker::None;
    // What locks here, in a few words ("GNOME's lock screen"); when nothing can, one line that says
    // why, for the settings dialog.
    std::string text;
};

// The locker in a few words ("GNOME's lock screen"); "" for None.
std::string SessionLockerName(SessionLocker locker);

// What can lock this session. Asks the buses (each call bounded by LockCallMs), so it may take a
// moment; needs the application object.
SessionLockOffer SessionLockAvailable();

// Where the chosen locker tells whether its lock is up: GetActive and ActiveChanged on `interface`
// (GNOME, KDE), or the LockedHint property of `interface` on the system bus (logind, `path` being
// this program's login session).
struct SessionLockerAddress {
    SessionLocker locker = SessionLocker::None;
    bool systemBus = false;
    std::string service, path, interface;
};

// The locker SessionLockAvailable chooses, and where it answers (bounded calls, as there).
SessionLockerAddress FindSessionLocker();

// Asks the session's locker to lock and calls `done` once (on the UI thread, unless `context` is
// gone first) with whether the lock is known to be up: true as soon as the locker says so (GNOME's
// and KDE's GetActive or ActiveChanged, logind's LockedHint), false when nothing can lock, the
// locker refused, or LockWaitMs passed first (a logind session whose locker sets no hint ends
// there). The locker is chosen as SessionLockAvailable does (bounded calls); the lock and the
// questions after it are asynchronous, so the caller's event loop runs meanwhile.
void LockSession(QObject* context, const std::function<void(bool locked)>& done);

inline constexpr int LockCallMs = 300;
inline constexpr int LockWaitMs = 2000;

} // namespace quillmere
