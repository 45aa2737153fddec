#include "toolkit/FullScreenWindow.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace quillmere {

void MakeFullScreenWindow(QWidget* window, const QRect& screen) {
    window->setWindowFlags(window->windowFlags() | Qt::Window | Qt::FramelessWindowHint |
                           Qt::WindowStaysOnTopHint);
    window->setGeometry(screen);
    for (QScreen* candidate : QGuiApplication::screens())
        if (candidate->geometry() == screen) {
            window->setScreen(candidate);
            break;
        }
    // Window managers put full-screen windows above their panels; without one this changes nothing.
    window->setWindowState(window->windowState() | Qt::WindowFullScreen);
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
