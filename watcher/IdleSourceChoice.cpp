#include "watcher/IdleSourceChoice.h"

namespace quillmere {

IdleSourceChoice ChooseIdleSource(const IdleOffers& offers) {
    if (offers.mutterIdleMonitor)
        return {IdleSourceKind::MutterIdleMonitor,
                "idle source: org.gnome.Mutter.IdleMonitor on the session bus"};
    if (offers.waylandIdleNotify)
        return {IdleSourceKind::WaylandIdleNotify,
                "idle source: the Wayland compositor's ext-idle-notify-v1"};
    if (offers.waylandKdeIdle)
        return {IdleSourceKind::WaylandKdeIdle,
                "idle source: the Wayland compositor's org_kde_kwin_idle"};
    if (offers.x11ScreenSaver && !offers.waylandSession)
        return {IdleSourceKind::X11ScreenSaver,
                "idle source: the X server's MIT-SCREEN-SAVER idle time"};
    if (offers.waylandSession)
        // The idle daemons (swayidle, hypridle) read the same two interfaces, so none of them
        // can stand in here: naming one would send the user to another dead end (Weston 10).
        return {std::nullopt, "no idle source: this Wayland session offers neither "
                              "ext-idle-notify-v1 nor org_kde_kwin_idle nor "
                              "org.gnome.Mutter.IdleMonitor, which idle daemons need too; "
                              "nothing can start \"quillmere /s\" by itself here"};
    return {std::nullopt, "no idle source: no X display with the MIT-SCREEN-SAVER extension, no "
                          "Wayland display and no org.gnome.Mutter.IdleMonitor on the session bus"};
}

} // namespace quillmere
