#include "toolkit/Cursor.h"

#include <QCursor>
#include <QWidget>

QPoint CursorScreenPosition() {
    return QCursor::pos();
}

void HideCursorOver(QWidget* window) {
    window->setCursor(Qt::BlankCursor);
}
