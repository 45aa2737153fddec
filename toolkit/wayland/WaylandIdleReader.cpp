/*
 * Learns from the compositor when the seat goes idle and turns that into a duration. Opening
 * connects and makes one registry round trip, which records the names of the seat and the idle
 * protocols; the reader then binds the seat and one protocol by those names. After NotifyIdleAfter
 * has placed its request, the Qt socket notifier drives the rest: readable data is dispatched, the
 * listeners set or clear idleSince_, and IdleTime computes from it. Both protocols feed the same
 * two handlers. A failed dispatch marks the reader as gone for good.
 */
#include "toolkit/wayland/WaylandIdleReader.h"

#include "ext-idle-notify-v1-client.h"
#include "org-kde-kwin-idle-client.h"

#include <QSocketNotifier>

#include <wayland-client.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace quillmere {

namespace {

using Clock = std::chrono::steady_clock;

// The registry's names of the globals the readers use, the first of each kind.
struct GlobalNames {
    std::optional<std::uint32_t> seat;
    std::optional<std::uint32_t> idleNotify;
    std::optional<std::uint32_t> kdeIdle;
};

// Runs for each global the registry announces, while Open waits in its round trip; `data` is the
// GlobalNames inside the Connection.
void NoteGlobal(void* data, wl_registry*, std::uint32_t name, const char* interface,
                std::uint32_t) {
    auto& names = *static_cast<GlobalNames*>(data);
    const auto note = [&](std::optional<std::uint32_t>& slot, const wl_interface& kind) {
        // A filled slot is kept, so with two seats announced the second one is ignored.
        if (!slot && std::strcmp(interface, kind.name) == 0)
            slot = name;
    };
    note(names.seat, wl_seat_interface);
    note(names.idleNotify, ext_idle_notifier_v1_interface);
    note(names.kdeIdle, org_kde_kwin_idle_interface);
}

// A seat that goes away takes its notifications with it; the watcher then waits for nothing, as
// with a seat that never has input.
void ForgetGlobal(void*, wl_registry*, std::uint32_t) {}

constexpr wl_registry_listener RegistryListener{NoteGlobal, ForgetGlobal};

// A connection to $WAYLAND_DISPLAY and its registry after one round trip.
class Connection {
public:
    static std::unique_ptr<Connection> Open() {
        const char* name = std::getenv("WAYLAND_DISPLAY");
        // Without this check an unset variable would let wl_display_connect(nullptr) try its
        // default socket name, "wayland-0".
        if (!name || !*name)
            return nullptr;
        wl_display* display = wl_display_connect(nullptr);
        if (!display)
            return nullptr;
        // Owned before the checks below, so that a failure there also disconnects the display.
        std::unique_ptr<Connection> connection(new Connection(display));
        // The globals arrive as events, so the names stay empty until this round trip has
        // dispatched them.
        if (!connection->registry_ || wl_display_roundtrip(display) < 0)
            return nullptr;
        return connection;
    }
    ~Connection() {
        // The registry is a proxy of the display, so it goes before the disconnect.
        if (registry_)
            wl_registry_destroy(registry_);
        wl_display_disconnect(display_);
    }
    // The registry listener holds the address of names_, which a copy would not carry over; a copy
    // would also disconnect the same display twice.
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    wl_display* Display() const { return display_; }
    const GlobalNames& Names() const { return names_; }

    // Binds at version 1, so requests and events added in later versions of an interface must not
    // be relied on. `kind` has to be the interface that Proxy stands for.
    template <typename Proxy> Proxy* Bind(std::uint32_t name, const wl_interface& kind) {
        return static_cast<Proxy*>(wl_registry_bind(registry_, name, &kind, 1));
    }

private:
    explicit Connection(wl_display* display)
        : display_(display), registry_(wl_display_get_registry(display)) {
        if (registry_)
            wl_registry_add_listener(registry_, &RegistryListener, &names_);
    }

    wl_display* display_;
    wl_registry* registry_;
    GlobalNames names_;
};

class WaylandIdleReader final : public IdleTimeReader {
public:
    // Dereferences the seat's name and the chosen protocol's name unchecked: the caller must have
    // seen that both are present.
    WaylandIdleReader(std::unique_ptr<Connection> connection, WaylandIdleProtocol protocol,
                      std::function<void()> onGone)
        : connection_(std::move(connection)), onGone_(std::move(onGone)),
          socket_(wl_display_get_fd(connection_->Display()), QSocketNotifier::Read) {
        const GlobalNames& names = connection_->Names();
        seat_ = connection_->Bind<wl_seat>(*names.seat, wl_seat_interface);
        if (protocol == WaylandIdleProtocol::IdleNotify)
            idleNotify_ = connection_->Bind<ext_idle_notifier_v1>(*names.idleNotify,
                                                                  ext_idle_notifier_v1_interface);
        else
            kdeIdle_ =
                connection_->Bind<org_kde_kwin_idle>(*names.kdeIdle, org_kde_kwin_idle_interface);
        QObject::connect(&socket_, &QSocketNotifier::activated, &socket_, [this] { Readable(); });
    }

    ~WaylandIdleReader() override {
        socket_.setEnabled(false);
        if (notification_)
            ext_idle_notification_v1_destroy(notification_);
        if (idleNotify_)
            ext_idle_notifier_v1_destroy(idleNotify_);
        if (timeout_)
            org_kde_kwin_idle_timeout_release(timeout_);
        if (kdeIdle_)
            org_kde_kwin_idle_destroy(kdeIdle_);
        wl_seat_destroy(seat_);
        // The destroy requests above are merely queued; they are sent here, before the connection_
        // member disconnects. A connection that has ended has nobody to send them to.
        if (!gone_)
            wl_display_flush(connection_->Display());
    }

    // With a threshold of 60000 ms and an idle event handled 5000 ms ago, this gives 65000 ms;
    // after a resume it gives 0 again.
    std::optional<std::chrono::milliseconds> IdleTime() override {
        if (!idleSince_)
            return std::chrono::milliseconds(0);
        return threshold_ +
               std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - *idleSince_);
    }

    bool NotifyIdleAfter(std::chrono::milliseconds threshold,
                         std::function<void()> reached) override {
        // One notification per reader: a second call, or one after the connection ended, changes
        // nothing and returns false.
        if (notification_ || timeout_ || gone_)
            return false;
        threshold_ = threshold;
        reached_ = std::move(reached);
        // The protocols take an unsigned 32-bit count. Without the clamp, 4294967296 ms would wrap
        // to 0 and ask for an immediate notification.
        const auto milliseconds =
            static_cast<std::uint32_t>(std::clamp<std::int64_t>(threshold.count(), 0, UINT32_MAX));
        // The constructor bound exactly one of the two protocols, so a null idleNotify_ means
        // kdeIdle_ is the one to use.
        if (idleNotify_) {
            notification_ =
                ext_idle_notifier_v1_get_idle_notification(idleNotify_, milliseconds, seat_);
            ext_idle_notification_v1_add_listener(notification_, &NotificationListener, this);
        } else {
            timeout_ = org_kde_kwin_idle_get_idle_timeout(kdeIdle_, seat_, milliseconds);
            org_kde_kwin_idle_timeout_add_listener(timeout_, &TimeoutListener, this);
        }
        // The request must reach the compositor now: the loop only reads this connection. A
        // connection that has ended turns readable, and the next dispatch says so.
        wl_display_flush(connection_->Display());
        return true;
    }

private:
    static void Idled(void* data) {
        auto* reader = static_cast<WaylandIdleReader*>(data);
        // Set before the callback, so that a callback asking for IdleTime gets at least the
        // threshold and not 0.
        reader->idleSince_ = Clock::now();
        if (reader->reached_)
            reader->reached_();
    }
    // reached_ stays in place, so it runs again if the compositor reports another idle stretch.
    static void Resumed(void* data) { static_cast<WaylandIdleReader*>(data)->idleSince_.reset(); }

    static constexpr ext_idle_notification_v1_listener NotificationListener{
        [](void* data, ext_idle_notification_v1*) { Idled(data); },
        [](void* data, ext_idle_notification_v1*) { Resumed(data); }};
    static constexpr org_kde_kwin_idle_timeout_listener TimeoutListener{
        [](void* data, org_kde_kwin_idle_timeout*) { Idled(data); },
        [](void* data, org_kde_kwin_idle_timeout*) { Resumed(data); }};

    void Readable() {
        // The socket is readable, so the dispatch reads without waiting; it fails once the
        // compositor has closed the connection (or ended it over a protocol error).
        if (wl_display_dispatch(connection_->Display()) < 0)
            ConnectionEnded();
    }

    void ConnectionEnded() {
        if (gone_)
            return;
        // Set first, so that the callback is reported once and NotifyIdleAfter refuses from here
        // on.
        gone_ = true;
        // A closed socket stays readable; left enabled, the notifier would fire on every turn of
        // the event loop.
        socket_.setEnabled(false);
        // Otherwise IdleTime would keep growing with no compositor left to report new input.
        idleSince_.reset();
        if (onGone_)
            onGone_();
    }

    // Declared before socket_, which takes its descriptor from it: built first and destroyed last,
    // so the notifier never outlives the open socket.
    std::unique_ptr<Connection> connection_;
    std::function<void()> onGone_;
    QSocketNotifier socket_;
    wl_seat* seat_ = nullptr;
    ext_idle_notifier_v1* idleNotify_ = nullptr;
    ext_idle_notification_v1* notification_ = nullptr;
    org_kde_kwin_idle* kdeIdle_ = nullptr;
    org_kde_kwin_idle_timeout* timeout_ = nullptr;
    std::chrono::milliseconds threshold_{0};
    std::function<void()> reached_;
    std::optional<Clock::time_point> idleSince_;
    bool gone_ = false;
};

} // namespace

WaylandIdleOffers ProbeWaylandIdleOffers() {
    // Lives for this call alone; the names are read before it disconnects on return.
    const std::unique_ptr<Connection> connection = Connection::Open();
    if (!connection || !connection->Names().seat)
        return {};
    return {connection->Names().idleNotify.has_value(), connection->Names().kdeIdle.has_value()};
}

std::unique_ptr<IdleTimeReader> OpenWaylandIdleReader(WaylandIdleProtocol protocol,
                                                      std::function<void()> onDisplayGone) {
    std::unique_ptr<Connection> connection = Connection::Open();
    if (!connection || !connection->Names().seat)
        return nullptr;
    // Checked before the reader is built, because its constructor binds the chosen protocol's name
    // without looking.
    const bool offered = protocol == WaylandIdleProtocol::IdleNotify
                             ? connection->Names().idleNotify.has_value()
                             : connection->Names().kdeIdle.has_value();
    if (!offered)
        return nullptr;
    return std::make_unique<WaylandIdleReader>(std::move(connection), protocol,
                                               std::move(onDisplayGone));
}

} // namespace quillmere
