#pragma once
// Which idle source the watcher reads, from what the session offers, and the one line that says
// so at start. Pure logic; the toolkit probes the session.
#include <optional>
#include <string>

namespace quillmere {

enum class IdleSourceKind {
    MutterIdleMonitor, // org.gnome.Mutter.IdleMonitor on the session bus (GNOME, X11 or Wayland)
    WaylandIdleNotify, // the compositor's ext-idle-notify-v1
    WaylandKdeIdle,    // the compositor's org_kde_kwin_idle
    X11ScreenSaver,    // the X server's MIT-SCREEN-SAVER idle time (input through XTEST counts)
};

struct IdleOffers {
    bool mutterIdleMonitor = false; // the bus name has an owner
    bool x11ScreenSaver = false;    // the X display opens and has the extension
    bool waylandSession = false;    // WAYLAND_DISPLAY is set, or XDG_SESSION_TYPE is "wayland"
    bool waylandIdleNotify = false; // the Wayland display offers ext-idle-notify-v1 and a seat
    bool waylandKdeIdle = false;    // the Wayland display offers org_kde_kwin_idle and a seat
};

struct IdleSourceChoice {
    std::optional<IdleSourceKind> kind; // nothing: no source, the watcher ends with status 1
    std::string line;                   // what the watcher says at start, without a newline
};

// GNOME's monitor first: it sees every input of the session, and GNOME's inhibits go with it.
// Then the compositor's own idle notifications, the standard interface before KDE's older one.
// The X server's idle time last, and never in a Wayland session: its Xwayland sees only input to
// X clients, and would start the slideshow while the user types into a Wayland window.
IdleSourceChoice ChooseIdleSource(const IdleOffers& offers);

} // namespace quillmere
