#pragma once
// Windows that cover a screen: frameless, above all others, and taking the keyboard with or without
// a window manager.
#include <QRect>

class QWidget;

namespace quillmere {

// Gives top-level `window` no frame, keeps it above all other windows and places it on `screen`
// (as PrimaryScreenGeometry gives it). Call before showing.
void MakeFullScreenWindow(QWidget* window, const QRect& screen);

// Raises `window` and gives it the keyboard focus; without a window manager Qt sets the X input
// focus itself. Call once the window is shown.
void ActivateFullScreenWindow(QWidget* window);

} // namespace quillmere
