#pragma once
// What the full-screen slideshow holds while it is up: the X keyboard and pointer (so that keys
// reach it whatever window has the focus) and a black cover on every other screen, whose mouse
// input counts as the mouse over the picture area. The window itself moves to whichever screen is
// primary as screens come and go.
class TSaverMain;

namespace quillmere {

// Takes the hold for `window` (shown, full screen); the window owns it and it ends with the
// window. Calls after the first do nothing.
void HoldScreensAndInput(TSaverMain* window);

} // namespace quillmere
