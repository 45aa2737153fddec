#pragma once
// Windows that cover a screen: frameless, above all others, and taking the keyboard with or without
// a window manager.
#include <QRect>

class QWidget;

namespace quillmere {

// Gives top-level `window` no frame, keeps it above all other windows and places it on `screen`
// (as PrimaryScreenGeometry gives it): by geometry, and on the screen of that geometry, which is
// what places a full-screen window on Wayland, where windows cannot choose their position. Call
// before showing.
void MakeFullScreenWindow(QWidget* window, const QRect& screen);

// Moves `window`, made full screen by MakeFullScreenWindow and possibly shown, onto `screen`,
// keeping it full screen; nothing when it is there already or `screen` is empty (no screen left).
void MoveFullScreenWindow(QWidget* window, const QRect& screen);

// Keeps the keyboard away from `window` (a window over a screen that only shows black) where the
// keyboard can stay with the main window: on X11, where the slideshow holds the keyboard. On
// Wayland the compositor gives the keyboard to the window under the pointer, so there `window` must
// take keys and pass them on.
void KeepKeyboardAway(QWidget* window);

// Raises `window` and gives it the keyboard focus; without a window manager Qt sets the X input
// focus itself. Call once the window is shown.
void ActivateFullScreenWindow(QWidget* window);

} // namespace quillmere
