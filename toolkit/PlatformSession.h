#pragma once
// The session's displays as the environment names them, and the toolkit platform to start on.
#include <string>

namespace quillmere {

// The toolkit platform the user set (QT_QPA_PLATFORM), or "".
std::string UserToolkitPlatform();

// The Wayland display of the session (WAYLAND_DISPLAY), or "" outside a Wayland session.
std::string WaylandDisplayName();

// Makes the application object, when InitializeApplication creates it, start on `platform`
// ("wayland", "xcb"); "" leaves the toolkit's own choice. Call before InitializeApplication.
void UseToolkitPlatform(const std::string& platform);

} // namespace quillmere
