#include "toolkit/wayland/DesktopPrimaryScreen.h"

#include "toolkit/dbus/MutterDisplayConfig.h"
#include "toolkit/wayland/KdeOutputOrder.h"

#include <QGuiApplication>
#include <QScreen>

namespace quillmere {

namespace {

QScreen* ScreenNamed(const QString& name) {
    if (name.isEmpty())
        return nullptr;
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name() == name)
            return screen;
    return nullptr;
}

// KWin's word comes over the Wayland connection and is there only on KWin; mutter's is a bounded
// question on the session bus, answered only where mutter runs, and asked once per change.
QScreen* NamedByTheDesktop() {
    if (const auto kde = KdePrimaryOutput())
        if (QScreen* named = ScreenNamed(QString::fromStdString(*kde)))
            return named;
    return ScreenNamed(KnownMutterPrimaryMonitorName());
}

} // namespace

QScreen* DesktopPrimaryScreen() {
    if (QScreen* named = NamedByTheDesktop())
        return named;
    return QGuiApplication::primaryScreen();
}

void WatchDesktopPrimary(QObject* context, const std::function<void()>& onChange) {
    WatchKdePrimaryOutput(context, onChange);
    WatchMutterMonitors(context, onChange);
}

} // namespace quillmere
