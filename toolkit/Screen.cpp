/*
 * Reads the primary screen's geometry and depth afresh on each call, with fallbacks for when Qt
 * has no screen.
 */
#include "toolkit/Screen.h"

#include <QGuiApplication>
#include <QScreen>

namespace quillmere {

QRect PrimaryScreenGeometry() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

int PrimaryScreenDepth() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->depth() : 24;
}

} // namespace quillmere
