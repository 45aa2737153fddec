#include "slideshow/ShowReadAhead.h"

#include "data/FileLocations.h"
#include "data/LibraryReadAhead.h"
#include "slideshow/ClockLabel.h"
#include "toolkit/ui/FontWarmUp.h"

namespace quillmere {

void StartShowReadAhead() {
    // The library's read is the lane's first job: the first picture waits for it.
    StartLibraryReadAhead(LibraryPath());
    StartFontWarmUp({ClockFontFamily});
}

} // namespace quillmere
