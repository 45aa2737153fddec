#pragma once
// The openers that build the real windows.
#include "startup/Launchers.h"

WindowOpeners RealWindowOpeners();
