#include "toolkit/display/DisplayScale.h"

#include <QByteArray>
#include <QtGlobal>

namespace quillmere {

void UseDevicePixelsForWindows() {
    // Read by Qt when the application object is created.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", QByteArray("0"));
    qunsetenv("QT_SCALE_FACTOR");
}

} // namespace quillmere
