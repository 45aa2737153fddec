/*
 * Reads the cursor's position straight from the toolkit, but hides it through the display
 * platform.
 */
#include "toolkit/display/Cursor.h"

#include "toolkit/display/DisplayPlatform.h"

#include <QCursor>

namespace quillmere {

QPoint CursorScreenPosition() {
    return QCursor::pos();
}

void HideCursorOver(QWidget* window) {
    Display().HideCursorOver(window);
}

} // namespace quillmere
