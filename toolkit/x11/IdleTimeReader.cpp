#include "toolkit/x11/IdleTimeReader.h"

#include "toolkit/wayland/WaylandIdleReader.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QSocketNotifier>

#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

namespace quillmere {

namespace {

constexpr const char* MutterService = "org.gnome.Mutter.IdleMonitor";
constexpr const char* MutterPath = "/org/gnome/Mutter/IdleMonitor/Core";
constexpr int MutterCallMs = 2000;

bool EnvironmentSays(const char* name, const char* value) {
    const char* set = std::getenv(name);
    return set && *set && (!value || std::strcmp(set, value) == 0);
}

std::string DisplayName() {
    const char* name = std::getenv("DISPLAY");
    return name ? name : "";
}

std::string DisplayDidNotOpen() {
    return "the X display \"" + DisplayName() + "\" did not open";
}

std::string DisplayLacksExtension() {
    return "the X display \"" + DisplayName() + "\" has no MIT-SCREEN-SAVER extension";
}

// Whether the display opens (else `failure` says so) and has the extension.
bool X11ScreenSaverOffered(std::string& failure) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        failure = DisplayDidNotOpen();
        return false;
    }
    int eventBase = 0, errorBase = 0;
    const bool offered = XScreenSaverQueryExtension(display, &eventBase, &errorBase);
    XCloseDisplay(display);
    return offered;
}

// Whether Mutter's name has an owner, as the bus says; nothing when the bus gives no answer
// (`failure` then says why).
std::optional<bool> MutterOffered(std::string& failure) {
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return false;
    // Asked with a bounded wait: the watcher's start asks again while it lasts.
    QDBusMessage ask = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner"));
    ask.setArguments({QString::fromLatin1(MutterService)});
    constexpr int WaitMs = 4000;
    const QDBusReply<bool> reply = bus.call(ask, QDBus::Block, WaitMs);
    if (!reply.isValid()) {
        failure = "the session bus did not say whether " + std::string(MutterService) +
                  " has an owner (" + reply.error().message().toStdString() + ")";
        return std::nullopt;
    }
    return reply.value();
}

// Xlib meets a lost server first when it goes in the middle of a request; its handler must not
// return. The session has ended: status 0, and the show follows through its parent-death signal.
[[noreturn]] int DisplayLost(Display*) {
    ::_exit(0);
}

class X11IdleReader final : public IdleTimeReader {
public:
    X11IdleReader(Display* display, std::function<void()> onGone)
        : display_(display), info_(XScreenSaverAllocInfo()), onGone_(std::move(onGone)),
          notifier_(ConnectionNumber(display), QSocketNotifier::Read) {
        // The watcher selects no events, so the connection turns readable only when the server
        // goes away (or for a stray reply Xlib then takes).
        QObject::connect(&notifier_, &QSocketNotifier::activated, &notifier_,
                         [this] { ConnectionReadable(); });
    }
    ~X11IdleReader() override {
        XFree(info_);
        // Closing a connection whose server is gone runs Xlib's I/O error handler, which ends the
        // process with status 1; the process is ending with its session anyway.
        if (!gone_)
            XCloseDisplay(display_);
    }

    std::optional<std::chrono::milliseconds> IdleTime() override {
        if (gone_ || !XScreenSaverQueryInfo(display_, DefaultRootWindow(display_), info_))
            return std::nullopt;
        return std::chrono::milliseconds(info_->idle);
    }

private:
    void ConnectionReadable() {
        char byte = 0;
        // Peeking tells a closed connection from data without letting Xlib meet the end first:
        // its I/O error handler would end the process on the spot.
        const auto peeked = ::recv(ConnectionNumber(display_), &byte, 1, MSG_PEEK | MSG_DONTWAIT);
        if (peeked == 0 || (peeked < 0 && errno != EAGAIN && errno != EINTR)) {
            gone_ = true;
            notifier_.setEnabled(false);
            if (onGone_)
                onGone_();
            return;
        }
        while (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
        }
    }

    Display* display_;
    XScreenSaverInfo* info_;
    std::function<void()> onGone_;
    QSocketNotifier notifier_;
    bool gone_ = false;
};

class MutterIdleReader final : public QObject, public IdleTimeReader {
    Q_OBJECT

public:
    ~MutterIdleReader() override {
        if (watch_)
            Call(QStringLiteral("RemoveWatch"), {QVariant::fromValue(watch_)});
    }

    std::optional<std::chrono::milliseconds> IdleTime() override {
        const QDBusReply<qulonglong> reply = Call(QStringLiteral("GetIdletime"), {});
        if (!reply.isValid())
            return std::nullopt;
        return std::chrono::milliseconds(static_cast<std::int64_t>(reply.value()));
    }

    bool NotifyIdleAfter(std::chrono::milliseconds threshold,
                         std::function<void()> reached) override {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.connect(MutterService, MutterPath, MutterService, QStringLiteral("WatchFired"),
                         this, SLOT(WatchFired(uint))))
            return false;
        const QDBusReply<uint> reply =
            Call(QStringLiteral("AddIdleWatch"),
                 {QVariant::fromValue(static_cast<qulonglong>(threshold.count()))});
        if (!reply.isValid())
            return false;
        watch_ = reply.value();
        reached_ = std::move(reached);
        return true;
    }

private slots:
    void WatchFired(uint id) {
        if (id == watch_ && reached_)
            reached_();
    }

private:
    QDBusMessage Call(const QString& method, const QList<QVariant>& arguments) {
        QDBusMessage call =
            QDBusMessage::createMethodCall(MutterService, MutterPath, MutterService, method);
        call.setArguments(arguments);
        // Bounded: a monitor that stops answering is an unreadable source, never a stuck watcher.
        return QDBusConnection::sessionBus().call(call, QDBus::Block, MutterCallMs);
    }

    uint watch_ = 0;
    std::function<void()> reached_;
};

} // namespace

SessionIdleOffers ProbeSessionIdleOffers() {
    SessionIdleOffers offers;
    offers.mutterIdleMonitor = MutterOffered(offers.busUnanswered).value_or(false);
    offers.x11ScreenSaver =
        EnvironmentSays("DISPLAY", nullptr) && X11ScreenSaverOffered(offers.displayUnanswered);
    offers.waylandSession = EnvironmentSays("WAYLAND_DISPLAY", nullptr) ||
                            EnvironmentSays("XDG_SESSION_TYPE", "wayland");
    const WaylandIdleOffers wayland = ProbeWaylandIdleOffers();
    offers.waylandIdleNotify = wayland.idleNotify;
    offers.waylandKdeIdle = wayland.kdeIdle;
    return offers;
}

IdleReaderOpening OpenX11IdleReader(std::function<void()> onDisplayGone) {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return {nullptr, DisplayDidNotOpen()};
    int eventBase = 0, errorBase = 0;
    if (!XScreenSaverQueryExtension(display, &eventBase, &errorBase)) {
        XCloseDisplay(display);
        return {nullptr, DisplayLacksExtension()};
    }
    XSetIOErrorHandler(DisplayLost);
    return {std::make_unique<X11IdleReader>(display, std::move(onDisplayGone)), ""};
}

IdleReaderOpening OpenMutterIdleReader() {
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return {nullptr, "the session bus is not connected (" +
                             bus.lastError().message().toStdString() + ")"};
    return {std::make_unique<MutterIdleReader>(), ""};
}

bool DesktopInhibitsIdle() {
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.gnome.SessionManager"), QStringLiteral("/org/gnome/SessionManager"),
        QStringLiteral("org.gnome.SessionManager"), QStringLiteral("IsInhibited"));
    constexpr uint InhibitIdle = 8;
    call.setArguments({QVariant::fromValue(InhibitIdle)});
    const QDBusReply<bool> reply = bus.call(call, QDBus::Block, 2000);
    return reply.isValid() && reply.value();
}

bool SessionBusConnected() {
    return QDBusConnection::sessionBus().isConnected();
}

} // namespace quillmere

#include "IdleTimeReader.moc"
