#pragma once
// The preview applet unit: the applet, the program-wide reference to it and its run inside the
// host's preview pane.
#include "slideshow/TAppletMain.h"

#include <cstdint>

// The applet of this process, once RunPreviewApplet has built it; never deleted (the program ends
// right after its run).
extern TAppletMain* AppletMain;

// Fills host window `hostWindow` (an X11 window id, taken as its unsigned 32-bit pattern) with the
// applet and shows it modally until the host window is destroyed; then the program's event loops
// end. Returns at once, building nothing, when the number names no window.
void RunPreviewApplet(std::int32_t hostWindow);
