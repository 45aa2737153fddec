#pragma once
// Idleness as a Wayland compositor tells it: the compositor says when the seat has had no input
// for a time the client asks for, and when input comes again. Every call here needs the process's
// application object (WatcherLoop) and its thread.
#include "toolkit/x11/IdleTimeReader.h"

#include <functional>
#include <memory>

namespace quillmere {

enum class WaylandIdleProtocol {
    IdleNotify, // ext_idle_notifier_v1
    KdeIdle,    // org_kde_kwin_idle
};

// Which idle protocols the compositor of $WAYLAND_DISPLAY offers, with a seat to watch; both
// false when $WAYLAND_DISPLAY is unset or does not connect. One connection and one round trip.
struct WaylandIdleOffers {
    bool idleNotify = false;
    bool kdeIdle = false;
};
WaylandIdleOffers ProbeWaylandIdleOffers();

// A reader on its own connection to $WAYLAND_DISPLAY, through `protocol`, watching the first
// seat. It only knows idleness through NotifyIdleAfter, which it always accepts (once): until the
// compositor says the threshold was reached, IdleTime says input came just now (the protocols
// tell no more than that it came within the threshold); from then on, the threshold plus the time
// since. The compositor counts the threshold from the notification's creation or the last input,
// and holds it back while a Wayland client inhibits idleness.
// `onDisplayGone` runs (from the event loop) when the connection ends: the session has ended, or
// the compositor refused a request. Nothing when the display does not connect or lacks the
// protocol or a seat.
std::unique_ptr<IdleTimeReader> OpenWaylandIdleReader(WaylandIdleProtocol protocol,
                                                      std::function<void()> onDisplayGone);

} // namespace quillmere
