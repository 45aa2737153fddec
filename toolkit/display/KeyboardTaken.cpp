/*
 * Hands the watch to the display platform, which decides what counts as a loss.
 */
#include "toolkit/display/KeyboardTaken.h"

#include "toolkit/display/DisplayPlatform.h"

namespace quillmere {

void WatchKeyboardTaken(QObject* context, const std::function<void()>& onTaken) {
    Display().WatchKeyboardTaken(context, onTaken);
}

} // namespace quillmere
