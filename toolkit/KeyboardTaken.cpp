/*
 * Hands the watch on to whatever Display returns, with context and callback unchanged.
 */
#include "toolkit/KeyboardTaken.h"

#include "toolkit/DisplayPlatform.h"

namespace quillmere {

void WatchKeyboardTaken(QObject* context, const std::function<void()>& onTaken) {
    Display().WatchKeyboardTaken(context, onTaken);
}

} // namespace quillmere
