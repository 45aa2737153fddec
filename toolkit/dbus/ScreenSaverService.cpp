#include "toolkit/dbus/ScreenSaverService.h"

#include "toolkit/memory/HeapReuse.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QObject>
#include <QTimer>

namespace quillmere {

namespace {

constexpr const char* ServiceName = "org.freedesktop.ScreenSaver";
// How long one request for the name waits for the bus: short enough that a termination signal is
// heard soon during the watcher's start, which asks again.
constexpr int RequestNameWaitMs = 4000;
const char* const ObjectPaths[] = {"/ScreenSaver", "/org/freedesktop/ScreenSaver"};

class ScreenSaverObject final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

public:
    explicit ScreenSaverObject(ScreenSaverHandlers handlers) : handlers_(std::move(handlers)) {
        callers_.setConnection(QDBusConnection::sessionBus());
        callers_.setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
        connect(&callers_, &QDBusServiceWatcher::serviceUnregistered, this,
                [this](const QString& caller) { CallerLeft(caller); });
    }

public slots:
    uint Inhibit(const QString& application, const QString& reason) {
        const QString caller = message().service();
        const std::optional<std::uint32_t> cookie =
            handlers_.inhibit(caller.toStdString(), BoundedText(application), BoundedText(reason));
        // The call's message held both strings whole; what a large one took from the heap goes
        // back once the message is gone, after this slot.
        if (application.size() + reason.size() > LargeCallCharacters)
            ReturnMemoryLater();
        if (!cookie) {
            sendErrorReply(QDBusError::LimitsExceeded,
                           QStringLiteral("this connection holds as many inhibits as one may"));
            return 0;
        }
        if (!callers_.watchedServices().contains(caller)) {
            callers_.addWatchedService(caller);
            // The caller may have left between its call and the watch: the watch would never fire.
            if (!connection().interface()->isServiceRegistered(caller).value())
                CallerLeft(caller);
        }
        return *cookie;
    }
    void UnInhibit(uint cookie) {
        if (!handlers_.uninhibit(message().service().toStdString(), cookie))
            sendErrorReply(
                QDBusError::InvalidArgs,
                QStringLiteral("cookie %1 is no inhibit this connection holds").arg(cookie));
    }
    bool GetActive() { return handlers_.active(); }
    uint GetActiveTime() { return handlers_.activeSeconds(); }
    uint GetSessionIdleTime() { return handlers_.idleSeconds(); }
    void SimulateUserActivity() { handlers_.userActivity(); }

signals:
    // NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name): moc writes the body
    void ActiveChanged(bool active);

private:
    // An application name or reason is a label for people; a few hundred bytes say all of it.
    static constexpr qsizetype TextCharacters = 256;
    static constexpr qsizetype LargeCallCharacters = qsizetype{64} * 1024;

    static std::string BoundedText(const QString& text) {
        return text.left(TextCharacters).toStdString();
    }

    void ReturnMemoryLater() {
        QTimer::singleShot(0, this, [] { ReturnFreedMemory(); });
    }

    void CallerLeft(const QString& caller) {
        callers_.removeWatchedService(caller);
        handlers_.callerLeft(caller.toStdString());
        ReturnMemoryLater();
    }

    ScreenSaverHandlers handlers_;
    QDBusServiceWatcher callers_;
};

class BusScreenSaverService final : public ScreenSaverService {
public:
    explicit BusScreenSaverService(ScreenSaverHandlers handlers) : object_(std::move(handlers)) {}
    ~BusScreenSaverService() override {
        QDBusConnection bus = QDBusConnection::sessionBus();
        for (const char* path : ObjectPaths)
            bus.unregisterObject(QString::fromLatin1(path));
        bus.unregisterService(QString::fromLatin1(ServiceName));
    }

    // The objects first, so that the name never answers without them.
    bool RegisterObjects() {
        QDBusConnection bus = QDBusConnection::sessionBus();
        for (const char* path : ObjectPaths)
            if (!bus.registerObject(QString::fromLatin1(path), &object_,
                                    QDBusConnection::ExportAllSlots |
                                        QDBusConnection::ExportAllSignals))
                return false;
        return true;
    }

    void AnnounceActive(bool active) override { emit object_.ActiveChanged(active); }

private:
    ScreenSaverObject object_;
};

} // namespace

ScreenSaverClaim ScreenSaverService::Claim(ScreenSaverHandlers handlers) {
    using Outcome = ScreenSaverClaim::Outcome;
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return {Outcome::NoBus, nullptr, bus.lastError().message().toStdString()};
    auto service = std::make_unique<BusScreenSaverService>(std::move(handlers));
    if (!service->RegisterObjects())
        return {Outcome::NoBus, nullptr, "the service's objects could not be registered"};
    const QString name = QString::fromLatin1(ServiceName);
    // RequestName itself, to wait a bounded time: the caller asks again while its start lasts,
    // which also answers a request the bus granted after we stopped waiting ("already owner").
    QDBusMessage request = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("RequestName"));
    constexpr uint DoNotQueue = 4;
    request.setArguments({name, QVariant::fromValue(DoNotQueue)});
    const QDBusReply<uint> reply = bus.call(request, QDBus::Block, RequestNameWaitMs);
    if (!reply.isValid())
        return {Outcome::NoAnswer, nullptr, reply.error().message().toStdString()};
    constexpr uint PrimaryOwner = 1, AlreadyOwner = 4;
    if (reply.value() == PrimaryOwner || reply.value() == AlreadyOwner)
        return {Outcome::Serving, std::move(service), ""};
    // The bus refused the name: it has an owner, whom it names.
    QDBusMessage ask = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetNameOwner"));
    ask.setArguments({name});
    const QDBusReply<QString> owner = bus.call(ask, QDBus::Block, RequestNameWaitMs);
    return {Outcome::ServedElsewhere, nullptr,
            owner.isValid() ? owner.value().toStdString() : std::string("another connection")};
}

} // namespace quillmere

#include "ScreenSaverService.moc"
