/*
 * Reads geometry and depth from the screen that PrimaryScreen picks at each call, and keeps
 * neither.
 */
#include "toolkit/Screen.h"

#include "toolkit/PrimaryScreen.h"

#include <QScreen>

namespace quillmere {

QRect PrimaryScreenGeometry() {
    const QScreen* screen = PrimaryScreen();
    return screen ? screen->geometry() : QRect();
}

int PrimaryScreenDepth() {
    const QScreen* screen = PrimaryScreen();
    return screen ? screen->depth() : 24;
}

} // namespace quillmere
