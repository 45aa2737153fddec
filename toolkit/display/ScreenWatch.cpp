#include "toolkit/display/ScreenWatch.h"

#include "toolkit/display/DisplayPlatform.h"

#include <QGuiApplication>
#include <QScreen>

namespace quillmere {

std::vector<QRect> OtherScreenGeometries() {
    std::vector<QRect> geometries;
    const QRect primary = Display().PrimaryOutputGeometry();
    if (primary.isEmpty())
        return geometries;
    // An output that overlaps the primary one (a mirror, or a monitor that spans several) would
    // cover the slideshow itself.
    for (const QRect& output : Display().OutputGeometries())
        if (!output.intersects(primary))
            geometries.push_back(output);
    return geometries;
}

void WatchScreenChanges(QObject* context, const std::function<void()>& onChange) {
    Display().WatchOutputs(context, onChange);
}

QSize SmallestScreenSize() {
    QSize smallest;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QSize size = screen->geometry().size() * screen->devicePixelRatio();
        if (smallest.isEmpty() ||
            size.width() * size.height() < smallest.width() * smallest.height())
            smallest = size;
    }
    return smallest.isValid() ? smallest : QSize(0, 0);
}

} // namespace quillmere
