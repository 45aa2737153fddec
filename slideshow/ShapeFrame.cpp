#include "slideshow/ShapeFrame.h"

#include <QPainter>

namespace quillmere {

ShapeFrame::ShapeFrame(QWidget* parent) : QWidget(parent) {}

void ShapeFrame::SetPenColour(const QColor& colour) {
    colour_ = colour;
    update();
}

void ShapeFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect border = rect();
    // Four one-pixel edges, exact at any size (a cosmetic pen's rectangle would depend on
    // rounding).
    painter.fillRect(border.left(), border.top(), border.width(), 1, colour_);
    painter.fillRect(border.left(), border.bottom(), border.width(), 1, colour_);
    painter.fillRect(border.left(), border.top(), 1, border.height(), colour_);
    painter.fillRect(border.right(), border.top(), 1, border.height(), colour_);
}

} // namespace quillmere
