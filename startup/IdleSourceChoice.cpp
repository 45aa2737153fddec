/*
 * Picks the idle source by fixed preference and pairs it with a line for the user; no kind means
 * none serves.
 */
#include "startup/IdleSourceChoice.h"

namespace quillmere {

IdleSourceChoice ChooseIdleSource(const IdleOffers& offers) {
    if (offers.mutterIdleMonitor)
        return {IdleSourceKind::MutterIdleMonitor,
                "idle source: org.gnome.Mutter.IdleMonitor on the session bus"};
    // An X server offered inside a Wayland session is passed over, so that session gets the advice
    // below instead.
    if (offers.x11ScreenSaver && !offers.waylandSession)
        return {IdleSourceKind::X11ScreenSaver,
                "idle source: the X server's MIT-SCREEN-SAVER idle time"};
    if (offers.waylandSession)
        return {std::nullopt, "no idle source: this Wayland session has no "
                              "org.gnome.Mutter.IdleMonitor; let swayidle or hypridle run "
                              "\"quillmere /s\" instead"};
    // Reached only outside Wayland with neither source offered.
    return {std::nullopt, "no idle source: no X display with the MIT-SCREEN-SAVER extension and no "
                          "org.gnome.Mutter.IdleMonitor on the session bus"};
}

} // namespace quillmere
