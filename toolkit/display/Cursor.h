#pragma once
// The mouse cursor: where it stands and whether it shows over a window.
#include <QPoint>

class QWidget;

namespace quillmere {

// The cursor's position in screen pixels, read afresh at each call.
QPoint CursorScreenPosition();

// Makes the cursor invisible over `window` and every child that keeps the default cursor.
void HideCursorOver(QWidget* window);

} // namespace quillmere
