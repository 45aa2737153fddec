#pragma once
// Living inside a screen-saver host's window (another process's X11 window, or the root window):
// the widget becomes a child window that takes no input and keeps the host's cursor, and hears of
// the host window's size changes. Needs the X11 platform.
#include <QSize>
#include <cstdint>
#include <functional>

class QWidget;

namespace quillmere {

// The root window of the default screen; 0 when the program does not run on X11.
std::uint32_t RootWindowId();

// Makes top-level `widget` (not yet shown) a child window of `host` at (0, 0), transparent for
// input, with no focus, no cursor of its own and, as a child of the root window, no window manager
// frame. `host` must have been checked with ForeignWindowSize. Call once.
void EmbedInHostWindow(QWidget* widget, std::uint32_t host);

// Calls `onResize` with the host's new size in device pixels, on the UI thread, each time `host`
// changes size. One watch per program; a later call replaces it. Selects the window's structure
// events for this connection; nothing is reported off X11.
void WatchHostWindowSize(std::uint32_t host, std::function<void(QSize)> onResize);

// The window a screen-saver host names in the environment (XSCREENSAVER_WINDOW), as written there;
// null when unset.
const char* HostWindowFromEnvironment();

} // namespace quillmere
