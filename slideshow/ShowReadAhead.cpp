#include "slideshow/ShowReadAhead.h"

#include "data/FileLocations.h"
#include "data/LibraryReadAhead.h"
#include "toolkit/ui/FontWarmUp.h"

namespace quillmere {

void StartShowReadAhead() {
    // The library's read is the lane's first job: the first picture waits for it.
    StartLibraryReadAhead(LibraryPath());
    StartFontWarmUp(); // the clock's font
}

} // namespace quillmere
