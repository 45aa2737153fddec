#include "slideshow/ClockLabel.h"

#include <QMouseEvent>
#include <QPalette>

ClockLabel::ClockLabel(QWidget* parent) : QLabel(parent) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    font.setWeight(QFont::Normal);
    setFont(font);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::black);
    colours.setColor(QPalette::WindowText, QColor(255, 255, 0));
    setPalette(colours);
    setAutoFillBackground(true);
    setMargin(0);
    setIndent(0);
    setWordWrap(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextFormat(Qt::PlainText);
}

void ClockLabel::SetCaption(const std::string& text) {
    setText(QString::fromStdString(text));
    adjustSize(); // keeps pos(), takes the text's size
}

void ClockLabel::mousePressEvent(QMouseEvent* event) {
    event->accept();
}
