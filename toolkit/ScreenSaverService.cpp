/*
 * Serves the screen saver interface on the session bus by passing each call to a handler. Claim
 * builds a BusScreenSaverService, whose Register exports one ScreenSaverObject at both paths and
 * then requests the name; if either step fails, the service is destroyed again. Inhibit also
 * starts a watch on the calling connection, so that a caller that vanishes without UnInhibit is
 * reported through `callerLeft`.
 */
#include "toolkit/ScreenSaverService.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QObject>

namespace quillmere {

namespace {

constexpr const char* ServiceName = "org.freedesktop.ScreenSaver";
const char* const ObjectPaths[] = {"/ScreenSaver", "/org/freedesktop/ScreenSaver"};

// The public slots are the bus methods. Inhibit and UnInhibit read the sender from QDBusContext,
// which is filled in only during a call from the bus, so they must not be called directly.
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
        // The handler runs first, so it already knows the inhibit if CallerLeft follows below.
        const std::uint32_t cookie = handlers_.inhibit(
            caller.toStdString(), application.toStdString(), reason.toStdString());
        // One watch serves a caller however many inhibits it takes.
        if (!callers_.watchedServices().contains(caller)) {
            callers_.addWatchedService(caller);
            // The caller may have left between its call and the watch: the watch would never fire.
            if (!connection().interface()->isServiceRegistered(caller).value())
                CallerLeft(caller);
        }
        return cookie;
    }
    void UnInhibit(uint cookie) { handlers_.uninhibit(message().service().toStdString(), cookie); }
    bool GetActive() { return handlers_.active(); }
    uint GetActiveTime() { return handlers_.activeSeconds(); }
    uint GetSessionIdleTime() { return handlers_.idleSeconds(); }
    void SimulateUserActivity() { handlers_.userActivity(); }

signals:
    // NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name): moc writes the body
    void ActiveChanged(bool active);

private:
    void CallerLeft(const QString& caller) {
        // Without this the list of watched names would grow with every caller that leaves.
        callers_.removeWatchedService(caller);
        handlers_.callerLeft(caller.toStdString());
    }

    ScreenSaverHandlers handlers_;
    QDBusServiceWatcher callers_;
};

class BusScreenSaverService final : public ScreenSaverService {
public:
    explicit BusScreenSaverService(ScreenSaverHandlers handlers) : object_(std::move(handlers)) {}
    // Also runs when Register failed midway, and takes down the paths exported so far.
    ~BusScreenSaverService() override {
        QDBusConnection bus = QDBusConnection::sessionBus();
        for (const char* path : ObjectPaths)
            bus.unregisterObject(QString::fromLatin1(path));
        bus.unregisterService(QString::fromLatin1(ServiceName));
    }

    bool Register() {
        QDBusConnection bus = QDBusConnection::sessionBus();
        for (const char* path : ObjectPaths)
            if (!bus.registerObject(QString::fromLatin1(path), &object_,
                                    QDBusConnection::ExportAllSlots |
                                        QDBusConnection::ExportAllSignals))
                return false;
        // Asked for last, so that both objects are in place once the name can be found. With no
        // queueing, a name owned elsewhere gives a reply other than ServiceRegistered instead of a
        // place in line.
        const auto reply = bus.interface()->registerService(
            QString::fromLatin1(ServiceName), QDBusConnectionInterface::DontQueueService,
            QDBusConnectionInterface::DontAllowReplacement);
        return reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered;
    }

    // ExportAllSignals makes the bus connection relay this Qt signal from the exported paths.
    void AnnounceActive(bool active) override { emit object_.ActiveChanged(active); }

private:
    ScreenSaverObject object_;
};

} // namespace

std::unique_ptr<ScreenSaverService> ScreenSaverService::Claim(ScreenSaverHandlers handlers) {
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return nullptr;
    auto service = std::make_unique<BusScreenSaverService>(std::move(handlers));
    if (!service->Register())
        return nullptr;
    return service;
}

} // namespace quillmere

#include "ScreenSaverService.moc"
