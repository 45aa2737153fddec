#pragma once
// The session's displays as the environment names them, and the toolkit platform to start on.
#include <string>

namespace quillmere {

// The toolkit platform the user set (QT_QPA_PLATFORM), or "".
std::string UserToolkitPlatform();

// The Wayland display of the session (WAYLAND_DISPLAY), or "" outside a Wayland session.
std::string WaylandDisplayName();
// The X display of the session (DISPLAY), or "" where none is named.
std::string X11DisplayName();

// Makes the application object, when InitializeApplication creates it, start on `platform`
// ("wayland", "xcb"); "" leaves the user's choice, or X11 where the environment names an X
// display and the user chose nothing. Changes the process's environment, so call it (as every
// Use... function here and in DisplayScale.h) before the process starts any thread: the C
// library's environment must not change while another thread reads it.
void UseToolkitPlatform(const std::string& platform);

// Tells the toolkit that every window of this process draws its own frame or none (the slideshow:
// frameless windows, and boxes above them), so that on Wayland it does not set up the client-side
// window frames, whose check loads EGL and a GL renderer before the first window is shown. A value
// the user set (QT_WAYLAND_DISABLE_WINDOWDECORATION) wins. Call before any thread starts.
void UseFramelessWindowsOnly();

} // namespace quillmere
