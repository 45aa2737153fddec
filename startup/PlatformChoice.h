#pragma once
// Which of the toolkit's display platforms the program runs on. Pure logic: no toolkit, no OS.
//
// In a Wayland session the windows of the program's own (the slideshow, the settings dialog and
// its preview) run on Wayland natively, even where an X server (Xwayland) is reachable too: only
// there can the slideshow place a window on each output and hold the keyboard on all of them. A
// screen-saver host's window (a hack's, the preview pane's) is an X11 window, so those modes stay
// on X11. A platform the user chose for the toolkit always wins.
#include <string>

namespace quillmere {

struct SessionDisplays {
    std::string userPlatform;   // the toolkit platform the user set (QT_QPA_PLATFORM), or ""
    std::string waylandDisplay; // WAYLAND_DISPLAY, or ""
};

// What the windows need: their own (any platform) or a host's X11 window.
enum class WindowHome { OwnWindows, X11HostWindow };

// The toolkit platform to start, as the toolkit's list of platforms to try in turn:
// "wayland;xcb" (X11 only should Wayland fail), "xcb", or "" for the toolkit's own choice (the
// user's, or its default where no Wayland session is found).
std::string ChooseToolkitPlatform(const SessionDisplays& session, WindowHome home);

} // namespace quillmere
