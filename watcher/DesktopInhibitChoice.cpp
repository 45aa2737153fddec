/*
 * Picks where to read other programs' inhibits: a Mutter idle source decides first, even when the
 * watcher serves the screen saver name.
 */
#include "watcher/DesktopInhibitChoice.h"

namespace quillmere {

DesktopInhibitPlace ChooseDesktopInhibitPlace(IdleSourceKind source, bool servingScreenSaver) {
    if (source == IdleSourceKind::MutterIdleMonitor)
        return DesktopInhibitPlace::GnomeSessionManager;
    return servingScreenSaver ? DesktopInhibitPlace::OwnService
                              : DesktopInhibitPlace::KdePolicyAgent;
}

} // namespace quillmere
