#include "toolkit/display/PlatformSession.h"

#include <cstdlib>

namespace quillmere {

namespace {
std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}
} // namespace

std::string UserToolkitPlatform() {
    return Variable("QT_QPA_PLATFORM");
}

std::string WaylandDisplayName() {
    return Variable("WAYLAND_DISPLAY");
}

std::string X11DisplayName() {
    return Variable("DISPLAY");
}

void UseToolkitPlatform(const std::string& platform) {
    // The toolkit reads its platform from the environment when the application object is made.
    if (!platform.empty())
        ::setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
    // Left to itself the toolkit tries Wayland first wherever the session's type says Wayland, even
    // with no Wayland display named; an X display the environment names is the one to use then.
    else if (UserToolkitPlatform().empty() && !X11DisplayName().empty())
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
}

void UseFramelessWindowsOnly() {
    ::setenv("QT_WAYLAND_DISABLE_WINDOWDECORATION", "1", 0);
}

} // namespace quillmere
