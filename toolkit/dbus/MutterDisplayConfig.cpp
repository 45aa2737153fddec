#include "toolkit/dbus/MutterDisplayConfig.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QVariantMap>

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

class MonitorsChangedRelay : public QObject {
    Q_OBJECT
public:
    MonitorsChangedRelay(QObject* context, std::function<void()> onChange)
        : QObject(context), onChange_(std::move(onChange)) {}

public slots:
    void MonitorsChanged() { onChange_(); }

private:
    std::function<void()> onChange_;
};

} // namespace

QString MutterPrimaryMonitorName() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return {};
    const QDBusMessage call =
        QDBusMessage::createMethodCall(DisplayConfigService, DisplayConfigPath,
                                       DisplayConfigService, QStringLiteral("GetCurrentState"));
    const QDBusMessage reply = bus.call(call, QDBus::Block, MutterAnswerMs);
    // The signature checked first: reading an argument of another shape goes wrong quietly.
    if (reply.type() != QDBusMessage::ReplyMessage ||
        reply.signature() != QLatin1String(CurrentStateSignature))
        return {};
    return PrimaryIn(reply.arguments().at(2).value<QDBusArgument>());
}

void WatchMutterMonitors(QObject* context, const std::function<void()>& onChange) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    auto* relay = new MonitorsChangedRelay(context, onChange);
    bus.connect(DisplayConfigService, DisplayConfigPath, DisplayConfigService,
                QStringLiteral("MonitorsChanged"), relay, SLOT(MonitorsChanged()));
}

} // namespace quillmere

#include "MutterDisplayConfig.moc"
