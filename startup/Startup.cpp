#include "startup/Startup.h"

#include "data/Settings.h"
#include "slideshow/ClockFormats.h"
#include "slideshow/ShowOrder.h"
#include "startup/ProductConstants.h"

void RunStartupStep() {
    SeedRandom(1);
    ProductConstants = MakeProductConstants();
    ResetSettings();
    MakeClockFormats();
}
