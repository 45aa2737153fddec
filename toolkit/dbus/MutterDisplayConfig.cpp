#include "toolkit/dbus/MutterDisplayConfig.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QPointer>
#include <QVariantMap>

#include <optional>
#include <vector>

namespace quillmere {

namespace {

constexpr const char* DisplayConfigService = "org.gnome.Mutter.DisplayConfig";
constexpr const char* DisplayConfigPath = "/org/gnome/Mutter/DisplayConfig";
// GetCurrentState's answer: serial, monitors, logical monitors, properties.
constexpr const char* CurrentStateSignature =
    "ua((ssss)a(siiddada{sv})a{sv})a(iiduba(ssss)a{sv})a{sv}";

// The first monitor of the logical monitor marked primary, from a(iiduba(ssss)a{sv}).
QString PrimaryIn(const QDBusArgument& logical) {
    QString primaryName;
    logical.beginArray();
    while (!logical.atEnd()) {
        int x = 0, y = 0;
        double scale = 1;
        uint transform = 0;
        bool primary = false;
        logical.beginStructure();
        logical >> x >> y >> scale >> transform >> primary;
        logical.beginArray();
        bool first = true;
        while (!logical.atEnd()) {
            QString connector, vendor, product, serial;
            logical.beginStructure();
            logical >> connector >> vendor >> product >> serial;
            logical.endStructure();
            if (primary && first)
                primaryName = connector;
            first = false;
        }
        logical.endArray();
        QVariantMap properties;
        logical >> properties;
        logical.endStructure();
    }
    logical.endArray();
    return primaryName;
}

// Who hears of mutter's monitor changes, for as long as its context lives.
struct MonitorWatcher {
    QPointer<QObject> context;
    std::function<void()> onChange;
};

// The kept answer, what hears that it no longer holds (owned by the application object), and
// the watchers it tells after dropping the answer: one listener on the bus, so that every
// watcher asks after the drop, and the answer is asked for once per change.
struct KeptPrimary {
    std::optional<QString> name;
    QPointer<QObject> listener;
    std::vector<MonitorWatcher> watchers;
};

KeptPrimary& Kept() {
    static KeptPrimary kept;
    return kept;
}

void ForgetPrimary() {
    Kept().name.reset();
}

class PrimaryForgetter : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

public slots:
    void MonitorsChanged() {
        ForgetPrimary();
        std::vector<MonitorWatcher>& watchers = Kept().watchers;
        std::erase_if(watchers, [](const MonitorWatcher& w) { return w.context.isNull(); });
        // A watcher may add another: the ones told are those there were.
        const std::vector<MonitorWatcher> told = watchers;
        for (const MonitorWatcher& watcher : told)
            if (watcher.context)
                watcher.onChange();
    }
};

// Starts hearing what drops the kept answer, once per application object; false without one.
bool ListenForChanges(QDBusConnection& bus) {
    KeptPrimary& kept = Kept();
    if (kept.listener)
        return true;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return false;
    kept.name.reset(); // kept under an application object that is gone
    kept.watchers.clear();
    auto* forgetter = new PrimaryForgetter(app);
    bus.connect(DisplayConfigService, DisplayConfigPath, DisplayConfigService,
                QStringLiteral("MonitorsChanged"), forgetter, SLOT(MonitorsChanged()));
    auto* owner = new QDBusServiceWatcher(QString::fromLatin1(DisplayConfigService), bus,
                                          QDBusServiceWatcher::WatchForOwnerChange, forgetter);
    QObject::connect(owner, &QDBusServiceWatcher::serviceOwnerChanged, forgetter,
                     [] { ForgetPrimary(); });
    kept.listener = forgetter;
    return true;
}

// The answer, and whether it came (an answer of the wrong shape came; none in time did not).
struct PrimaryReply {
    QString name;
    bool answered = false;
};

PrimaryReply AskPrimary(QDBusConnection& bus) {
    const QDBusMessage call =
        QDBusMessage::createMethodCall(DisplayConfigService, DisplayConfigPath,
                                       DisplayConfigService, QStringLiteral("GetCurrentState"));
    const QDBusMessage reply = bus.call(call, QDBus::Block, MutterAnswerMs);
    const bool answered = reply.type() != QDBusMessage::ErrorMessage ||
                          reply.errorName() != QLatin1String("org.freedesktop.DBus.Error.NoReply");
    // The signature checked first: reading an argument of another shape goes wrong quietly.
    if (reply.type() != QDBusMessage::ReplyMessage ||
        reply.signature() != QLatin1String(CurrentStateSignature))
        return {{}, answered};
    return {PrimaryIn(reply.arguments().at(2).value<QDBusArgument>()), true};
}

} // namespace

QString MutterPrimaryMonitorName() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return {};
    return AskPrimary(bus).name;
}

QString KnownMutterPrimaryMonitorName() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return {};
    const bool keeps = ListenForChanges(bus);
    KeptPrimary& kept = Kept();
    if (keeps && kept.name)
        return *kept.name;
    const PrimaryReply reply = AskPrimary(bus);
    if (keeps && reply.answered)
        kept.name = reply.name;
    return reply.name;
}

void WatchMutterMonitors(QObject* context, const std::function<void()>& onChange) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    if (ListenForChanges(bus))
        Kept().watchers.push_back({context, onChange});
}

} // namespace quillmere

#include "MutterDisplayConfig.moc"
