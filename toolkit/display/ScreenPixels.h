#pragma once
// The primary screen's size for a program that may have no window: a command-line tool asks the
// display server the session names.
#include <QSize>
#include <optional>
#include <string>

namespace quillmere {

// The primary screen's size in device pixels (its geometry times its device-pixel ratio), the
// primary as the display platform names it (DisplayPlatform::PrimaryOutputGeometry), or
// nothing with `problem` saying why: no display named ($WAYLAND_DISPLAY, $DISPLAY and
// $QT_QPA_PLATFORM all unset), an X display that cannot be reached, or no screen. Without an
// application object it makes one (a QGuiApplication, kept to the end of the process) once the
// display is known to answer, so that Qt never ends the process for want of one. Call on the
// main thread.
std::optional<QSize> PrimaryScreenPixels(std::string& problem);

} // namespace quillmere
