#include "toolkit/DesktopPrimaryScreen.h"

#include "toolkit/MutterDisplayConfig.h"

#include <QGuiApplication>
#include <QScreen>

namespace quillmere {

namespace {

bool OnWayland() {
    return QGuiApplication::platformName() == QLatin1String("wayland");
}

QScreen* ScreenNamed(const QString& name) {
    if (name.isEmpty())
        return nullptr;
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name() == name)
            return screen;
    return nullptr;
}

} // namespace

QScreen* DesktopPrimaryScreen() {
    if (OnWayland())
        if (QScreen* named = ScreenNamed(MutterPrimaryMonitorName()))
            return named;
    return QGuiApplication::primaryScreen();
}

void WatchDesktopPrimary(QObject* context, const std::function<void()>& onChange) {
    if (OnWayland())
        WatchMutterMonitors(context, onChange);
}

} // namespace quillmere
