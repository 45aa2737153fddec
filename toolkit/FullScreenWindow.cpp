#include "toolkit/FullScreenWindow.h"

#include <QWidget>

namespace quillmere {

void MakeFullScreenWindow(QWidget* window, const QRect& screen) {
    window->setWindowFlags(window->windowFlags() | Qt::Window | Qt::FramelessWindowHint |
                           Qt::WindowStaysOnTopHint);
    window->setGeometry(screen);
    // Window managers put full-screen windows above their panels; without one this changes nothing.
    window->setWindowState(window->windowState() | Qt::WindowFullScreen);
}

void ActivateFullScreenWindow(QWidget* window) {
    window->raise();
    window->activateWindow();
    window->setFocus(Qt::ActiveWindowFocusReason);
}

} // namespace quillmere
