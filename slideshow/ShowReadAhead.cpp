#include "slideshow/ShowReadAhead.h"

#include "data/FileLocations.h"
#include "data/LibraryReadAhead.h"
#include "slideshow/ClockLabel.h"
#include "toolkit/ui/FontWarmUp.h"

namespace quillmere {

void StartShowReadAhead() {
    StartFontWarmUp({ClockFontFamily});
    StartLibraryReadAhead(LibraryPath());
}

} // namespace quillmere
