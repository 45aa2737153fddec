#pragma once
// What the full-screen slideshow holds while it is up: the X keyboard and pointer (so that keys
// reach it whatever window has the focus) and a black cover on every other screen, whose mouse
// input counts as the mouse over the picture area. The window itself moves to whichever screen is
// primary as screens come and go. Where the desktop keeps some keys for itself and takes the
// keyboard away instead (WatchKeyboardTaken), that counts as a key in the window.
#include <QWidget>
#include <functional>

namespace quillmere {

// Takes the hold for `window` (shown, full screen); the window owns it and it ends with the
// window. With `lead` (the show's engine, outliving the window's hold) the other screens show
// pictures rather than black (ScreenCovers). A press on a cover calls `onMouseDown`, a movement
// over one `onMouseMove` (as the picture area's own would), and a key on one is sent to `window`,
// whose own rules decide what it does. Calls after the first do nothing.
class ShowEngine;

void HoldScreensAndInput(QWidget* window, const ShowEngine* lead,
                         std::function<void(Qt::MouseButton)> onMouseDown,
                         std::function<void()> onMouseMove);

} // namespace quillmere
