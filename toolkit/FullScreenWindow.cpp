#include "toolkit/FullScreenWindow.h"

#include "toolkit/X11Client.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>
#include <cstdlib>
#include <xcb/xcb.h>

namespace quillmere {

namespace {

// The device-pixel size of the X screen that holds `window`.
QSize RootSize(xcb_connection_t* connection, xcb_window_t window) {
    QSize size;
    xcb_get_geometry_reply_t* own =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    if (!own)
        return size;
    if (xcb_get_geometry_reply_t* root =
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, own->root), nullptr)) {
        size = QSize(root->width, root->height);
        std::free(root);
    }
    std::free(own);
    return size;
}

// The toolkit places windows in its own pixels and rounds each size to device pixels on its own:
// at a device-pixel ratio of 1.5 a 1024-pixel screen is 683 of them, placed as 1025 device pixels.
// When `screen` is the whole X screen, whose size in device pixels the server tells, the native
// window gets exactly that size.
void FitNativeWindowToScreen(QWidget* window, const QRect& screen) {
    const qreal ratio = window->devicePixelRatioF();
    const QScreen* primary = QGuiApplication::primaryScreen();
    xcb_connection_t* connection = X11Connection();
    if (ratio == std::floor(ratio) || !connection || !primary || screen != primary->geometry() ||
        screen != primary->virtualGeometry())
        return;
    const auto native = static_cast<xcb_window_t>(window->winId());
    const QSize size = RootSize(connection, native);
    if (size.isEmpty())
        return;
    const std::uint32_t values[] = {0, 0, static_cast<std::uint32_t>(size.width()),
                                    static_cast<std::uint32_t>(size.height())};
    xcb_configure_window(connection, native,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                             XCB_CONFIG_WINDOW_HEIGHT,
                         values);
    xcb_flush(connection);
}

// Places `window` full screen on `screen`: by geometry, and on the screen of that geometry.
void PlaceFullScreen(QWidget* window, const QRect& screen) {
    window->setGeometry(screen);
    for (QScreen* candidate : QGuiApplication::screens())
        if (candidate->geometry() == screen) {
            window->setScreen(candidate);
            break;
        }
    // Window managers put full-screen windows above their panels; without one this changes nothing.
    window->setWindowState(window->windowState() | Qt::WindowFullScreen);
    FitNativeWindowToScreen(window, screen);
}

} // namespace

void MakeFullScreenWindow(QWidget* window, const QRect& screen) {
    window->setWindowFlags(window->windowFlags() | Qt::Window | Qt::FramelessWindowHint |
                           Qt::WindowStaysOnTopHint);
    PlaceFullScreen(window, screen);
}

void MoveFullScreenWindow(QWidget* window, const QRect& screen) {
    if (screen.isEmpty() || window->geometry() == screen)
        return;
    // A Wayland window asks for full screen on an output only as it is mapped, and stays on that
    // output as long as its compositor keeps it there: moving a shown one takes mapping it anew.
    const bool remap =
        window->isVisible() && QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    if (remap)
        window->hide();
    PlaceFullScreen(window, screen);
    if (remap) {
        window->show();
        ActivateFullScreenWindow(window);
    }
}

void KeepKeyboardAway(QWidget* window) {
    if (QGuiApplication::platformName() == QLatin1String("wayland"))
        return;
    window->setFocusPolicy(Qt::NoFocus);
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    window->setWindowFlag(Qt::WindowDoesNotAcceptFocus);
}

void ActivateFullScreenWindow(QWidget* window) {
    window->raise();
    window->activateWindow();
    window->setFocus(Qt::ActiveWindowFocusReason);
}

} // namespace quillmere
