#pragma once
// Where the idle watcher learns of the inhibits films and calls hold, besides those it is given
// itself. Pure logic; the toolkit reads each place.
#include "watcher/IdleSourceChoice.h"

namespace quillmere {

enum class DesktopInhibitPlace {
    OwnService,          // the watcher serves org.freedesktop.ScreenSaver: every inhibit is its own
    GnomeSessionManager, // org.gnome.SessionManager.IsInhibited, asked before each show
    KdePolicyAgent,      // PowerDevil's policy agent, watched (KWin's locker owns the name)
};

// GNOME keeps its inhibits in its session manager whoever owns org.freedesktop.ScreenSaver. Where
// another program owns that name and it is not GNOME, it is KDE Plasma's screen locker, which
// hands the inhibits on to PowerDevil's policy agent; a desktop without that agent inhibits
// nothing there, as before.
DesktopInhibitPlace ChooseDesktopInhibitPlace(IdleSourceKind source, bool servingScreenSaver);

} // namespace quillmere
