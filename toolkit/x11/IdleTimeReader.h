#pragma once
// How long the session has gone without user input, from one of the sources a session offers.
// Every call here needs the process's application object (WatcherLoop) and its thread.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace quillmere {

// What the session offers; each probe is one short query.
struct SessionIdleOffers {
    bool mutterIdleMonitor = false; // org.gnome.Mutter.IdleMonitor has an owner on the session bus
    bool x11ScreenSaver = false;    // $DISPLAY opens and has the MIT-SCREEN-SAVER extension
    bool waylandSession = false;    // $WAYLAND_DISPLAY is set, or $XDG_SESSION_TYPE is "wayland"
    bool waylandIdleNotify = false; // $WAYLAND_DISPLAY offers ext-idle-notify-v1 and a seat
    bool waylandKdeIdle = false;    // $WAYLAND_DISPLAY offers org_kde_kwin_idle and a seat
    // Sources that did not answer, as opposed to ones that answered no, each in a sentence naming
    // the source and the reason ("" when it answered): the session bus gave no answer whether
    // Mutter's name has an owner, or $DISPLAY is set but did not open (a loaded machine's X
    // server can fail a connection for a moment). Worth another look a little later.
    std::string busUnanswered;
    std::string displayUnanswered;
};
SessionIdleOffers ProbeSessionIdleOffers();

class IdleTimeReader {
public:
    virtual ~IdleTimeReader() = default;
    // Time since the last input; nothing when the source cannot be read just now.
    virtual std::optional<std::chrono::milliseconds> IdleTime() = 0;
    // A source that can say when the time since the last input reaches `threshold` calls
    // `reached` then (from the event loop, once per stretch without input) and returns true; one
    // that cannot returns false, and is only asked.
    // NOLINTBEGIN(performance-unnecessary-value-param): by value, as the overrides move it
    virtual bool NotifyIdleAfter(std::chrono::milliseconds threshold,
                                 std::function<void()> reached) {
        (void)threshold;
        (void)reached;
        return false;
    }
    // NOLINTEND(performance-unnecessary-value-param)
};

// A reader, or why there is none: a sentence naming the source and the reason.
struct IdleReaderOpening {
    std::unique_ptr<IdleTimeReader> reader;
    std::string failure; // "" when `reader` is set
};

// The X server's idle time. `onDisplayGone` runs (from the event loop) when the X connection
// closes: the session has ended. Should the server go in the middle of a request, the process
// ends at once with status 0 instead (Xlib allows no return from there); a child started with a
// parent-death signal (ShowProcess) then ends too. Nothing when the display does not open or lacks
// the extension.
IdleReaderOpening OpenX11IdleReader(std::function<void()> onDisplayGone);

// GNOME's core idle monitor on the session bus; it signals idleness (an idle watch). Nothing when
// there is no session bus.
IdleReaderOpening OpenMutterIdleReader();

// Whether GNOME's session manager says a program inhibits idleness now (films and calls hold such
// inhibits there; its idle monitor goes on counting). False where there is no such manager.
bool DesktopInhibitsIdle();

// Whether the process's session-bus connection is up (false also when there never was one).
bool SessionBusConnected();

} // namespace quillmere
