/*
 * Answers questions about screens through the display platform, with fallback values where there
 * is no screen.
 */
#include "toolkit/display/Screen.h"

#include "toolkit/display/DisplayPlatform.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace quillmere {

QRect PrimaryScreenGeometry() {
    return Display().PrimaryOutputGeometry();
}

int RefreshIntervalMs(const QWidget* widget) {
    const QScreen* screen =
        widget && widget->screen() ? widget->screen() : Display().PrimaryScreen();
    const qreal rate = screen ? screen->refreshRate() : 0;
    if (!(rate >= 1)) // also a rate that is not a number
        return 16;
    // 60 Hz gives 17 and 144 Hz gives 7; the lower bound keeps rates above 2000 from rounding to
    // 0.
    return std::max(1, static_cast<int>(std::lround(1000 / rate)));
}

int PrimaryScreenDepth() {
    const QScreen* screen = Display().PrimaryScreen();
    return screen ? screen->depth() : 24;
}

} // namespace quillmere
