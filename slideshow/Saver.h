#pragma once
// The slideshow unit: the slideshow window and the program-wide reference to it.
#include "slideshow/TSaverMain.h"

// The slideshow window that runs now (full screen or preview), kept by whoever built it; null when
// none has been built.
extern TSaverMain* SaverMain;
