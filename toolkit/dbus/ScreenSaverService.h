#pragma once
// org.freedesktop.ScreenSaver on the session bus, as films, browsers and call programs use it:
// Inhibit, UnInhibit, GetActive, GetActiveTime, GetSessionIdleTime, SimulateUserActivity and the
// ActiveChanged signal, at /ScreenSaver and /org/freedesktop/ScreenSaver. The service only
// carries calls to its handlers; what they mean is decided by the caller of Claim. Needs the
// process's application object (WatcherLoop); handlers run on its thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace quillmere {

struct ScreenSaverHandlers {
    // Inhibit(application, reason) from the unique bus name `caller`; returns the cookie, or
    // nothing when the caller may hold no more inhibits (the call then answers the D-Bus error
    // org.freedesktop.DBus.Error.LimitsExceeded).
    std::function<std::optional<std::uint32_t>(
        const std::string& caller, const std::string& application, const std::string& reason)>
        inhibit;
    // UnInhibit(cookie); false when `cookie` is no inhibit `caller` holds (the call then answers
    // org.freedesktop.DBus.Error.InvalidArgs: one program never ends another's inhibit, and a
    // program that lost track of its cookie hears so).
    std::function<bool(const std::string& caller, std::uint32_t cookie)> uninhibit;
    // A caller that took an inhibit has left the bus (it ended, crashed or closed its connection).
    std::function<void(const std::string& caller)> callerLeft;
    std::function<bool()> active;                 // whether the slideshow runs
    std::function<std::uint32_t()> activeSeconds; // how long it has run; 0 when it does not
    std::function<std::uint32_t()> idleSeconds;   // the session's idle time
    std::function<void()> userActivity;           // SimulateUserActivity
};

class ScreenSaverService;

// What asking the session bus for the name came to; decided only from the bus's own answers.
struct ScreenSaverClaim {
    enum class Outcome {
        Serving,         // we own the name: `service` serves it
        ServedElsewhere, // the bus says another connection owns it (`detail`: its unique name)
        NoBus,           // no session bus is connected (`detail`: the connection's error)
        NoAnswer,        // the bus did not answer RequestName in time (`detail`: the error); worth
                         // asking again, which also settles a request the bus took but whose
                         // answer was lost
    };
    Outcome outcome = Outcome::NoBus;
    std::unique_ptr<ScreenSaverService> service; // set exactly when Serving
    std::string detail;
};

class ScreenSaverService {
public:
    // Takes the name and serves it when the session bus is up and no one owns the name. The name
    // goes when the service does.
    static ScreenSaverClaim Claim(ScreenSaverHandlers handlers);
    virtual ~ScreenSaverService() = default;

    // Sends ActiveChanged(active).
    virtual void AnnounceActive(bool active) = 0;
};

} // namespace quillmere
