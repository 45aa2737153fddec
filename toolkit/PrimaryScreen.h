#pragma once
// The desktop's primary screen: the one choice of it for the whole program.
#include <functional>

class QObject;
class QScreen;

namespace quillmere {

// On Wayland the output the desktop itself names as primary, where it names one (KDE Plasma:
// KdeOutputOrder) and Qt has a screen of that name; else Qt's primary screen (on X11 the server's
// primary output, on other Wayland compositors the first output announced). Nothing when there is
// no screen.
QScreen* PrimaryScreen();

// Calls `onChange` on the UI thread each time the desktop names another primary output, for as
// long as `context` lives. (Qt's own primaryScreenChanged is not included.)
void WatchDesktopPrimary(QObject* context, const std::function<void()>& onChange);

} // namespace quillmere
