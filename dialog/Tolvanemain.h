#pragma once
// The settings dialog unit: the dialog class and its program-wide reference.
#include "dialog/TConfigMain.h"

// The open settings dialog; set by the code that creates it. Null when there is none.
extern TConfigMain* ConfigMain;
