#include "slideshow/ClockLabel.h"

#include "toolkit/ui/FontAndColour.h"

#include <QMouseEvent>
#include <algorithm>

namespace quillmere {

namespace {
// One line of Arial at 12 pixels is 15 pixels high on the desktop the clock's places were laid
// out on; Liberation Sans, Arial's stand-in here, measures one pixel less. The label keeps the
// taller box so the bottom places stay 2 pixels from the edge.
constexpr int kLineHeight = 15;
} // namespace

ClockLabel::ClockLabel(QWidget* parent) : QLabel(parent) {
    SetPixelFont(this, ClockFontFamily, 12);
    SetTextColour(this, QColor(255, 255, 0));
    SetBackground(this, Qt::black);
    setMargin(0);
    setIndent(0);
    setWordWrap(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextFormat(Qt::PlainText);
}

void ClockLabel::SetCaption(const std::string& text) {
    setText(QString::fromStdString(text));
    const QSize textSize = sizeHint();
    resize(textSize.width(), std::max(textSize.height(), kLineHeight)); // keeps pos()
}

void ClockLabel::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void ClockLabel::MoveToPlace(std::int32_t clockPosition, int parentWidth, int parentHeight) {
    const LabelPlace place = ClockLabelPlace(clockPosition, parentWidth, parentHeight, width(),
                                             height(), LabelPlace{x(), y()});
    place_ = place;
    move(place.left, place.top);
}

void ClockLabel::MoveFromPlace(LabelPlace offset) {
    if (place_)
        move(place_->left + offset.left, place_->top + offset.top);
}

} // namespace quillmere
