#pragma once
// The program-wide data every window reads: product constants, file locations, the image store,
// the settings record and the clock formats.
#include "data/ClockFormats.h"
#include "data/FileLocations.h"
#include "data/ImageLibrary.h"
#include "data/ProductConstants.h"
#include "data/Settings.h"
