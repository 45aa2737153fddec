/*
 * Puts the random generator, the product texts and the settings into known starting values.
 */
#include "startup/Startup.h"

#include "data/Settings.h"
#include "slideshow/ShowOrder.h"
#include "startup/ProductConstants.h"

namespace quillmere {

void RunStartupStep() {
    SeedRandom(1);
    ProductConstants = MakeProductConstants();
    ResetSettings();
}

} // namespace quillmere
