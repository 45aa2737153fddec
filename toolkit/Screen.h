#pragma once
// The primary screen, in device pixels.
#include <QRect>

// The primary screen's geometry in device pixels (one image pixel is one device pixel whatever
// the device-pixel ratio); an empty rectangle when there is no screen.
QRect PrimaryScreenGeometry();

// Bits per pixel of the primary screen; 24 when there is no screen.
int PrimaryScreenDepth();
