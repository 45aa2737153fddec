/*
 * Picks the display platform for the process and supplies the behaviour a platform has where it
 * overrides nothing, built on the toolkit's own screens and widgets. Display chooses by the
 * toolkit's platform name. WatchOutputs ties geometry changes, added and removed screens and a new
 * primary to ReportOutputChange, which leaves the callback to the event loop.
 */
#include "toolkit/display/DisplayPlatform.h"

#include "toolkit/display/NullDisplayPlatform.h"
#include "toolkit/wayland/WaylandDisplayPlatform.h"
#include "toolkit/x11/X11DisplayPlatform.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace quillmere {

namespace {

// The toolkit announces a removed screen while it still lists it: report once the change is
// complete.
void ReportOutputChange(QObject* context, const std::function<void()>& onChange) {
    // Being queued on the context, a call still waiting when the context is destroyed is dropped.
    // Changes are not merged: two in a row give two calls.
    QMetaObject::invokeMethod(context, onChange, Qt::QueuedConnection);
}

void WatchOutputGeometry(QScreen* screen, QObject* context, const std::function<void()>& onChange) {
    QObject::connect(screen, &QScreen::geometryChanged, context,
                     [context, onChange] { ReportOutputChange(context, onChange); });
}

std::unique_ptr<DisplayPlatform> PlatformFor(const QString& name) {
    if (name == QLatin1String("xcb"))
        return std::make_unique<X11DisplayPlatform>();
    // Matched by prefix, since the toolkit has several Wayland platform names, such as
    // wayland-egl.
    if (name.startsWith(QLatin1String("wayland")))
        return std::make_unique<WaylandDisplayPlatform>();
    return std::make_unique<NullDisplayPlatform>();
}

} // namespace

std::vector<QRect> DisplayPlatform::OutputGeometries() const {
    std::vector<QRect> geometries;
    for (const QScreen* screen : QGuiApplication::screens())
        geometries.push_back(screen->geometry());
    return geometries;
}

QScreen* DisplayPlatform::PrimaryScreen() const {
    return QGuiApplication::primaryScreen();
}

QRect DisplayPlatform::PrimaryOutputGeometry() const {
    const QScreen* screen = PrimaryScreen();
    return screen ? screen->geometry() : QRect();
}

void DisplayPlatform::WatchOutputs(QObject* context, const std::function<void()>& onChange) {
    auto* app = qGuiApp;
    // Without an application object there is nothing to connect to, and the watch is not made up
    // for later.
    if (!app)
        return;
    for (QScreen* screen : QGuiApplication::screens())
        WatchOutputGeometry(screen, context, onChange);
    QObject::connect(app, &QGuiApplication::screenAdded, context, [context, onChange](QScreen* s) {
        // The loop above reached only the screens present at the time, so a new one gets its
        // geometry watch here.
        WatchOutputGeometry(s, context, onChange);
        ReportOutputChange(context, onChange);
    });
    QObject::connect(app, &QGuiApplication::screenRemoved, context,
                     [context, onChange] { ReportOutputChange(context, onChange); });
    QObject::connect(app, &QGuiApplication::primaryScreenChanged, context,
                     [context, onChange] { ReportOutputChange(context, onChange); });
}

void DisplayPlatform::PlaceFullScreen(QWidget* window, const QRect& output) {
    // By geometry, and on the screen of that geometry, which is what places a full-screen window
    // where windows cannot choose their position.
    window->setGeometry(output);
    // Where two screens share a geometry, as mirrored ones do, the first listed is taken; where
    // none matches, the window keeps its screen.
    for (QScreen* candidate : QGuiApplication::screens())
        if (candidate->geometry() == output) {
            window->setScreen(candidate);
            break;
        }
    // Window managers put full-screen windows above their panels; without one this changes nothing.
    window->setWindowState(window->windowState() | Qt::WindowFullScreen);
}

void DisplayPlatform::KeepKeyboardAway(QWidget* window) {
    window->setFocusPolicy(Qt::NoFocus);
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    window->setWindowFlag(Qt::WindowDoesNotAcceptFocus);
}

void DisplayPlatform::HideCursorOver(QWidget* window) {
    window->setCursor(Qt::BlankCursor);
}

void DisplayPlatform::GrabInput(QWidget* /*window*/) {}

void DisplayPlatform::WatchKeyboardTaken(QObject* /*context*/,
                                         const std::function<void()>& /*onTaken*/) {}

DisplayPlatform& Display() {
    static std::unique_ptr<DisplayPlatform> chosen;
    if (!chosen) {
        if (!qGuiApp) {
            // Kept apart from `chosen`, so that a later call can still pick the real platform.
            // Being static, it outlives the returned reference, but what is recorded on it does
            // not carry over.
            static NullDisplayPlatform beforeTheApplication;
            return beforeTheApplication;
        }
        chosen = PlatformFor(QGuiApplication::platformName());
    }
    return *chosen;
}

} // namespace quillmere
