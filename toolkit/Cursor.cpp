#include "toolkit/Cursor.h"

#include <QCursor>
#include <QWidget>

namespace quillmere {

QPoint CursorScreenPosition() {
    return QCursor::pos();
}

void HideCursorOver(QWidget* window) {
    window->setCursor(Qt::BlankCursor);
}

} // namespace quillmere
