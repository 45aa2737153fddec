#include "toolkit/ui/FontAndColour.h"

#include "toolkit/ui/FontWarmUp.h"

#include <QFont>
#include <QPalette>
#include <QWidget>

namespace quillmere {

void SetPixelFont(QWidget* widget, const char* family, int pixelSize, bool bold) {
    // The designs name the Windows dialog font; its nearest match in width on a Linux desktop is
    // Liberation Sans (Arial's metrics), which fontconfig would not pick for it on its own.
    static const bool substituted = [] {
        QFont::insertSubstitution(QStringLiteral("MS Sans Serif"),
                                  QStringLiteral("Liberation Sans"));
        return true;
    }();
    (void)substituted;
    QFont font(QString::fromStdString(InstalledFontFamily(family)));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    widget->setFont(font);
}

void SetTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    palette.setColor(QPalette::Text, colour);
    widget->setPalette(palette);
}

void SetBackground(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace quillmere
