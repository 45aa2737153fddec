#include "slideshow/ScreenHold.h"

#include "slideshow/ScreenCovers.h"
#include "toolkit/display/DisplayPlatform.h"
#include "toolkit/display/FullScreenWindow.h"
#include "toolkit/display/KeyboardTaken.h"
#include "toolkit/display/Screen.h"
#include "toolkit/display/ScreenWatch.h"

#include <QCoreApplication>

namespace quillmere {

void HoldScreensAndInput(QWidget* window, const ShowEngine* lead,
                         std::function<void(Qt::MouseButton)> onMouseDown,
                         std::function<void()> onMouseMove) {
    if (window->findChild<ScreenCovers*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    // The covers first: the pointer grab then finds every screen already ours.
    new ScreenCovers(window, lead, std::move(onMouseDown), std::move(onMouseMove),
                     [window](const QKeyEvent& key) {
                         // The window's own rules decide what the key does.
                         QKeyEvent copy(key.type(), key.key(), key.modifiers(), key.text(),
                                        key.isAutoRepeat(), key.count());
                         QCoreApplication::sendEvent(window, &copy);
                     });
    Display().GrabInput(window);
    // A key the desktop kept for itself (it took the keyboard instead) is a key all the same.
    WatchKeyboardTaken(window, [window] {
        QKeyEvent taken(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &taken);
    });
    // The picture follows the primary screen: when the one it is on goes away (or another becomes
    // primary), the covers leave the new primary screen to it.
    WatchScreenChanges(window, [window] { MoveFullScreenWindow(window, PrimaryScreenGeometry()); });
}

} // namespace quillmere
