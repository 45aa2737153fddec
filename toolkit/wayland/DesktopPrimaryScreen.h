#pragma once
// The primary screen under a Wayland compositor, for WaylandDisplayPlatform (elsewhere the
// platform's own word, DisplayPlatform::PrimaryScreen, is the one to ask). Wayland has no primary
// output, so the desktop's own settings say it where they can be read (KDE Plasma:
// KdeOutputOrder.h; GNOME: MutterDisplayConfig.h); elsewhere it is the first output the compositor
// announced, as Qt takes it.
class QObject;
class QScreen;

#include <functional>

namespace quillmere {

// The primary screen; null when there is no screen.
QScreen* DesktopPrimaryScreen();

// Calls `onChange` (on the UI thread, for as long as `context` lives) when the desktop names
// another primary screen in a way Qt does not see (Qt's own primaryScreenChanged is not included).
void WatchDesktopPrimary(QObject* context, const std::function<void()>& onChange);

} // namespace quillmere
