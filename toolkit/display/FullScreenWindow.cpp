#include "toolkit/display/FullScreenWindow.h"

#include "toolkit/display/DisplayPlatform.h"

#include <QWidget>

namespace quillmere {

void MakeFullScreenWindow(QWidget* window, const QRect& screen) {
    window->setWindowFlags(window->windowFlags() | Qt::Window | Qt::FramelessWindowHint |
                           Qt::WindowStaysOnTopHint);
    Display().PlaceFullScreen(window, screen);
}

void MoveFullScreenWindow(QWidget* window, const QRect& screen) {
    if (screen.isEmpty() || window->geometry() == screen)
        return;
    // A Wayland window asks for full screen on an output only as it is mapped, and stays on that
    // output as long as its compositor keeps it there: moving a shown one takes mapping it anew.
    const bool remap = window->isVisible() && Display().MovesByRemapping();
    if (remap)
        window->hide();
    Display().PlaceFullScreen(window, screen);
    if (remap) {
        window->show();
        ActivateFullScreenWindow(window);
    }
}

void KeepKeyboardAway(QWidget* window) {
    Display().KeepKeyboardAway(window);
}

void ActivateFullScreenWindow(QWidget* window) {
    window->raise();
    window->activateWindow();
    window->setFocus(Qt::ActiveWindowFocusReason);
}

} // namespace quillmere
