#include "slideshow/ShowReadAhead.h"

#include "data/FileLocations.h"
#include "data/LibraryReadAhead.h"
#include "toolkit/ui/FontWarmUp.h"

namespace quillmere {

void StartShowReadAhead() {
    StartFontWarmUp(); // the clock's font
    StartLibraryReadAhead(LibraryPath());
}

} // namespace quillmere
