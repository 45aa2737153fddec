#include "toolkit/Screen.h"

#include "toolkit/DesktopPrimaryScreen.h"

#include <QScreen>

namespace quillmere {

QRect PrimaryScreenGeometry() {
    const QScreen* screen = DesktopPrimaryScreen();
    return screen ? screen->geometry() : QRect();
}

int PrimaryScreenDepth() {
    const QScreen* screen = DesktopPrimaryScreen();
    return screen ? screen->depth() : 24;
}

} // namespace quillmere
