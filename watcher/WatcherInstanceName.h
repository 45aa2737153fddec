#pragma once
// The idle watcher's name for one login session. Pure logic.
#include <string>
#include <string_view>

namespace quillmere {

// The instance name (ClaimInstanceName) of the idle watcher of the session whose displays are
// `x11Display` ($DISPLAY, the server it names: XDisplayKey, so ":0" and ":0.0" are one session)
// and `waylandDisplay` ($WAYLAND_DISPLAY): two sessions of one user each get their own watcher.
// "QUILLMERE_IDLE_<server>_<wayland display>", every character other than a letter or a digit
// made a '-'; either part empty when its display is "".
std::string WatcherInstanceName(std::string_view x11Display, std::string_view waylandDisplay);

} // namespace quillmere
