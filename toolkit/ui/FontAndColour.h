#pragma once
// Fonts and colours of the windows' designs, which give character heights in pixels.
#include <QColor>

class QWidget;

namespace quillmere {

// `widget`'s font becomes `family` at `pixelSize` pixels, bold or not; children that set no font
// of their own inherit it. "MS Sans Serif" is drawn with Liberation Sans where it is installed;
// a family the start-up warmed up is named by the installed family it stands for
// (InstalledFontFamily).
void SetPixelFont(QWidget* widget, const char* family, int pixelSize, bool bold = false);

// The colour of `widget`'s text (labels and buttons).
void SetTextColour(QWidget* widget, const QColor& colour);

// Fills `widget`'s background with `colour`.
void SetBackground(QWidget* widget, const QColor& colour);

} // namespace quillmere
