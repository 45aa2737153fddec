/*
 * Learns the compositor's first-listed output over a Wayland connection of its own, separate from
 * Qt's. The first call to KdePrimaryOutput or WatchKdePrimaryOutput opens it through TheOrder and
 * blocks, within a time bound, until the registry has answered and one whole list has arrived.
 * From then on a socket notifier on the event loop dispatches later lists, and FirstChanged is
 * emitted when the first name differs. A lost connection empties the name, so callers get no
 * answer instead of an old one.
 */
#include "toolkit/wayland/KdeOutputOrder.h"

#include "kde-output-order-v1-client.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>

#include <wayland-client.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <vector>

namespace quillmere {

namespace {

using Clock = std::chrono::steady_clock;
// One bound for both waits in Start: if the registry answers after 300 ms, 700 ms are left for the
// list.
constexpr std::chrono::milliseconds FirstListBound{1000};

// Reads and dispatches the connection's events until `done` says so; false when the connection
// fails or `deadline` passes first. Never waits longer than the deadline, however the compositor
// answers.
template <typename Done>
bool DispatchUntil(wl_display* display, const Done& done, Clock::time_point deadline) {
    while (!done()) {
        if (wl_display_dispatch_pending(display) < 0)
            return false;
        if (done())
            break;
        // Non-zero means events are already queued, so they are dispatched first. After a zero,
        // the read must be either done or cancelled on every path, or other readers of this
        // display would wait for it.
        if (wl_display_prepare_read(display) != 0)
            continue;
        // EAGAIN only means the socket's buffer is full; the unsent requests stay queued for the
        // next flush.
        if (wl_display_flush(display) < 0 && errno != EAGAIN) {
            wl_display_cancel_read(display);
            return false;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd readable{wl_display_get_fd(display), POLLIN, 0};
        // Once the time is up poll is skipped, as a negative timeout would make it wait without
        // limit.
        const int ready = left > 0 ? poll(&readable, 1, static_cast<int>(left)) : 0;
        if (ready <= 0) {
            wl_display_cancel_read(display);
            if (ready < 0 && errno == EINTR)
                continue;
            return false;
        }
        if (wl_display_read_events(display) < 0)
            return false;
    }
    return true;
}

class OutputOrder final : public QObject {
    Q_OBJECT

public:
    // Nothing unless the compositor offers the interface and sends its first list in time.
    static OutputOrder* Open() {
        // With the variable unset, wl_display_connect would try the default socket name, so this
        // check comes first.
        const char* name = std::getenv("WAYLAND_DISPLAY");
        if (!name || !*name || !QCoreApplication::instance())
            return nullptr;
        wl_display* display = wl_display_connect(nullptr);
        if (!display)
            return nullptr;
        auto* order = new OutputOrder(display);
        if (!order->Start()) {
            delete order;
            return nullptr;
        }
        // The application object owns it from here on, and the connection closes when that object
        // is destroyed.
        order->setParent(QCoreApplication::instance());
        return order;
    }

    ~OutputOrder() override {
        // The notifier goes before the descriptor it watches is closed, and the proxies before the
        // display they belong to.
        delete notifier_;
        if (order_)
            kde_output_order_v1_destroy(order_);
        if (registry_)
            wl_registry_destroy(registry_);
        wl_display_disconnect(display_);
    }
    OutputOrder(const OutputOrder&) = delete;
    OutputOrder& operator=(const OutputOrder&) = delete;

    // Empty once the connection has ended.
    const std::string& First() const { return first_; }

signals:
    void FirstChanged();

private:
    explicit OutputOrder(wl_display* display) : display_(display) {}

    bool Start() {
        registry_ = wl_display_get_registry(display_);
        if (!registry_)
            return false;
        wl_registry_add_listener(registry_, &RegistryListener, this);
        const Clock::time_point deadline = Clock::now() + FirstListBound;
        bool synced = false;
        // The compositor handles requests in order, so the sync's answer comes after the globals
        // it announced for the registry; if order_ is still null then, the interface is not
        // offered.
        wl_callback* sync = wl_display_sync(display_);
        wl_callback_add_listener(sync, &SyncListener, &synced);
        const bool answered = DispatchUntil(
            display_, [&] { return synced; }, deadline);
        // Synced destroys the callback when it fires. One that has not fired is destroyed here,
        // since it points at the local `synced`.
        if (!synced)
            wl_callback_destroy(sync);
        if (!answered || !order_)
            return false;
        // KWin sends the whole list as the interface is bound.
        if (!DispatchUntil(
                display_, [this] { return listed_; }, deadline))
            return false;
        notifier_ = new QSocketNotifier(wl_display_get_fd(display_), QSocketNotifier::Read, this);
        QObject::connect(notifier_, &QSocketNotifier::activated, this, [this] { Readable(); });
        return true;
    }

    void Readable() {
        // Readable, so the dispatch reads without waiting; it fails once KWin has closed the
        // connection.
        if (wl_display_dispatch(display_) >= 0)
            return;
        // A closed socket stays readable, so an enabled notifier would fire on every pass of the
        // event loop.
        notifier_->setEnabled(false);
        if (!first_.empty()) {
            first_.clear();
            emit FirstChanged();
        }
    }

    static void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                       std::uint32_t) {
        auto* self = static_cast<OutputOrder*>(data);
        // Only the first matching global is bound; further ones are passed over.
        if (self->order_ || std::strcmp(interface, kde_output_order_v1_interface.name) != 0)
            return;
        self->order_ = static_cast<kde_output_order_v1*>(
            wl_registry_bind(registry, name, &kde_output_order_v1_interface, 1));
        kde_output_order_v1_add_listener(self->order_, &OrderListener, self);
    }
    static void GlobalGone(void*, wl_registry*, std::uint32_t) {}
    static void Synced(void* data, wl_callback* callback, std::uint32_t) {
        *static_cast<bool*>(data) = true;
        wl_callback_destroy(callback);
    }
    // A list is the outputs' names, each in an event of its own, then "done"; the next name
    // begins a new list.
    static void Output(void* data, kde_output_order_v1*, const char* name) {
        auto* self = static_cast<OutputOrder*>(data);
        if (self->listEnded_)
            self->pending_.clear();
        self->listEnded_ = false;
        self->pending_.emplace_back(name ? name : "");
    }
    static void Done(void* data, kde_output_order_v1*) {
        auto* self = static_cast<OutputOrder*>(data);
        self->listEnded_ = true;
        // Unlike listEnded_, this stays true once set; it is what Start waits for.
        self->listed_ = true;
        const std::string first = self->pending_.empty() ? std::string() : self->pending_.front();
        self->pending_.clear();
        // With "DP-1" known, the list "DP-1", "HDMI-1" is silent, while "HDMI-1", "DP-1" emits the
        // signal. The first list's signal goes out inside Start, before anyone can connect to it.
        if (first == self->first_)
            return;
        self->first_ = first;
        emit self->FirstChanged();
    }

    static constexpr wl_registry_listener RegistryListener{Global, GlobalGone};
    static constexpr wl_callback_listener SyncListener{Synced};
    static constexpr kde_output_order_v1_listener OrderListener{Output, Done};

    wl_display* display_;
    wl_registry* registry_ = nullptr;
    kde_output_order_v1* order_ = nullptr;
    QSocketNotifier* notifier_ = nullptr;
    std::vector<std::string> pending_;
    std::string first_;
    bool listEnded_ = true;
    bool listed_ = false;
};

// The one connection of the process, opened at the first question; a failed open is not tried
// again.
OutputOrder* TheOrder() {
    // Kept apart from the pointer, which is null both before the first try and after a failed one.
    // The application object must exist by the first call, because Open fails without it and that
    // failure is final.
    static bool tried = false;
    static QPointer<OutputOrder> order;
    if (!tried) {
        tried = true;
        order = OutputOrder::Open();
    }
    return order.data();
}

} // namespace

// An empty first name, from an empty list or an ended connection, counts as no answer.
std::optional<std::string> KdePrimaryOutput() {
    const OutputOrder* order = TheOrder();
    if (!order || order->First().empty())
        return std::nullopt;
    return order->First();
}

// Does nothing when no connection could be opened; otherwise Qt drops the link when `context` or
// the connection object is destroyed.
void WatchKdePrimaryOutput(QObject* context, const std::function<void()>& onChange) {
    if (OutputOrder* order = TheOrder())
        QObject::connect(order, &OutputOrder::FirstChanged, context, onChange);
}

} // namespace quillmere

#include "KdeOutputOrder.moc"
