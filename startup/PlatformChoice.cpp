#include "startup/PlatformChoice.h"

namespace quillmere {

std::string ChooseToolkitPlatform(const SessionDisplays& session, WindowHome home) {
    if (!session.userPlatform.empty())
        return "";
    if (home == WindowHome::X11HostWindow)
        return "xcb";
    // X11 stays the fallback should the Wayland platform be missing or fail to connect.
    return session.waylandDisplay.empty() ? "" : "wayland;xcb";
}

} // namespace quillmere
