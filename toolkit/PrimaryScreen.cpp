#include "toolkit/PrimaryScreen.h"

#include "toolkit/KdeOutputOrder.h"

#include <QGuiApplication>
#include <QScreen>

namespace quillmere {

namespace {

// Wayland gives clients no primary output of its own: only there does a desktop's word count.
bool OnWayland() {
    return QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
}

} // namespace

QScreen* PrimaryScreen() {
    QScreen* fallback = QGuiApplication::primaryScreen();
    if (!fallback || !OnWayland())
        return fallback;
    if (const auto name = KdePrimaryOutput())
        for (QScreen* screen : QGuiApplication::screens())
            if (screen->name() == QString::fromStdString(*name))
                return screen;
    return fallback;
}

void WatchDesktopPrimary(QObject* context, const std::function<void()>& onChange) {
    if (OnWayland())
        WatchKdePrimaryOutput(context, onChange);
}

} // namespace quillmere
