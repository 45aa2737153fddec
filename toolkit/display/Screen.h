#pragma once
// The primary screen (PrimaryScreen: on Wayland the desktop's own where it names one).
#include <QRect>

class QWidget;

namespace quillmere {

// The primary screen's geometry in the coordinates windows are placed in (the toolkit's
// device-independent pixels; at a device-pixel ratio of 1 these are the screen's pixels). An empty
// rectangle when there is no screen.
QRect PrimaryScreenGeometry();

// The refresh interval of the screen `widget` is on (else the primary's), in milliseconds; 16 when
// the screen does not tell.
int RefreshIntervalMs(const QWidget* widget);

// Bits per pixel of the primary screen; 24 when there is no screen.
int PrimaryScreenDepth();

} // namespace quillmere
