/*
 * Measures the session's screens and reports when their layout changes. The signals that
 * WatchScreenChanges connects all end in Report, which queues the callback for the thread of
 * `context`. One change may raise several signals, so `onChange` must bear being called more than
 * once for it.
 */
#include "toolkit/ScreenWatch.h"

#include "toolkit/PrimaryScreen.h"

#include <QGuiApplication>
#include <QScreen>

namespace quillmere {

namespace {

// Qt announces a removed screen while it is still listed: report once the change is complete.
void Report(QObject* context, const std::function<void()>& onChange) {
    QMetaObject::invokeMethod(context, onChange, Qt::QueuedConnection);
}

void WatchGeometry(QScreen* screen, QObject* context, const std::function<void()>& onChange) {
    // With `context` as receiver, the connection ends when either it or the screen is destroyed.
    QObject::connect(screen, &QScreen::geometryChanged, context,
                     [context, onChange] { Report(context, onChange); });
}

} // namespace

std::vector<QRect> OtherScreenGeometries() {
    std::vector<QRect> geometries;
    const QScreen* primary = PrimaryScreen();
    if (!primary)
        return geometries;
    // A screen that overlaps the primary one (a mirror, or a monitor that spans several) would
    // cover the slideshow itself.
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen != primary && !screen->geometry().intersects(primary->geometry()))
            geometries.push_back(screen->geometry());
    return geometries;
}

void WatchScreenChanges(QObject* context, const std::function<void()>& onChange) {
    auto* app = qGuiApp;
    if (!app)
        return;
    // screenAdded speaks only of screens still to come, so those already present are hooked here.
    for (QScreen* screen : QGuiApplication::screens())
        WatchGeometry(screen, context, onChange);
    QObject::connect(app, &QGuiApplication::screenAdded, context, [context, onChange](QScreen* s) {
        WatchGeometry(s, context, onChange);
        Report(context, onChange);
    });
    QObject::connect(app, &QGuiApplication::screenRemoved, context,
                     [context, onChange] { Report(context, onChange); });
    QObject::connect(app, &QGuiApplication::primaryScreenChanged, context,
                     [context, onChange] { Report(context, onChange); });
    WatchDesktopPrimary(context, [context, onChange] { Report(context, onChange); });
}

QSize SmallestScreenSize() {
    QSize smallest;
    for (const QScreen* screen : QGuiApplication::screens()) {
        // Geometry is in device-independent pixels; the ratio turns it into the screen's own: 1280
        // x 720 at 1.5 gives 1920 x 1080.
        const QSize size = screen->geometry().size() * screen->devicePixelRatio();
        if (smallest.isEmpty() ||
            size.width() * size.height() < smallest.width() * smallest.height())
            smallest = size;
    }
    // A default QSize is -1 x -1, which is invalid, so without screens the answer is 0 x 0.
    return smallest.isValid() ? smallest : QSize(0, 0);
}

} // namespace quillmere
