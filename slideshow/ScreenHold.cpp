#include "slideshow/ScreenHold.h"

#include "slideshow/Saver.h"
#include "slideshow/ScreenCovers.h"
#include "toolkit/InputGrab.h"

namespace quillmere {

void HoldScreensAndInput(TSaverMain* window) {
    if (window->findChild<InputGrab*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    // The covers first: the pointer grab then finds every screen already ours.
    new ScreenCovers(
        window, [window](Qt::MouseButton button) { window->Image1MouseDown(button); },
        [window] { window->Image1MouseMove(); });
    new InputGrab(window);
}

} // namespace quillmere
