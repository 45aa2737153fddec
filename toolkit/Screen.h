#pragma once
// The primary screen (PrimaryScreen: on Wayland the desktop's own where it names one).
#include <QRect>

namespace quillmere {

// The primary screen's geometry in the coordinates windows are placed in (the toolkit's
// device-independent pixels; at a device-pixel ratio of 1 these are the screen's pixels). An empty
// rectangle when there is no screen.
QRect PrimaryScreenGeometry();

// Bits per pixel of the primary screen; 24 when there is no screen.
int PrimaryScreenDepth();

} // namespace quillmere
