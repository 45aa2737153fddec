#pragma once
// The hack unit: the slideshow drawn into a screen-saver host's window.
#include <cstdint>

namespace quillmere {

// Builds the hack as the main window inside X11 window `host` (0: the root window), sized to it,
// following its size, and ending the program when it is destroyed. False, building nothing, when
// `host` names no window. The caller runs the event loop.
bool StartHack(std::uint32_t host);

} // namespace quillmere
