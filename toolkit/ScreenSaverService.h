#pragma once
// org.freedesktop.ScreenSaver on the session bus, as films, browsers and call programs use it:
// Inhibit, UnInhibit, GetActive, GetActiveTime, GetSessionIdleTime, SimulateUserActivity and the
// ActiveChanged signal, at /ScreenSaver and /org/freedesktop/ScreenSaver. The service only
// carries calls to its handlers; what they mean is decided by the caller of Claim. Needs the
// process's application object (WatcherLoop); handlers run on its thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace quillmere {

struct ScreenSaverHandlers {
    // Inhibit(application, reason) from the unique bus name `caller`; returns the cookie.
    std::function<std::uint32_t(const std::string& caller, const std::string& application,
                                const std::string& reason)>
        inhibit;
    std::function<void(const std::string& caller, std::uint32_t cookie)> uninhibit;
    // A caller that took an inhibit has left the bus (it ended, crashed or closed its connection).
    std::function<void(const std::string& caller)> callerLeft;
    std::function<bool()> active;                 // whether the slideshow runs
    std::function<std::uint32_t()> activeSeconds; // how long it has run; 0 when it does not
    std::function<std::uint32_t()> idleSeconds;   // the session's idle time
    std::function<void()> userActivity;           // SimulateUserActivity
};

class ScreenSaverService {
public:
    // Takes the name and serves it when the session bus is up and no one owns the name; nothing
    // otherwise (the desktop serves it, or there is no bus). The name goes when this object does.
    static std::unique_ptr<ScreenSaverService> Claim(ScreenSaverHandlers handlers);
    virtual ~ScreenSaverService() = default;

    // Sends ActiveChanged(active).
    virtual void AnnounceActive(bool active) = 0;
};

} // namespace quillmere
