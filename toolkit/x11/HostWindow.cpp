#include "toolkit/x11/HostWindow.h"

#include "toolkit/display/DisplayPlatform.h"
#include "toolkit/x11/ForeignWindow.h"

#include <QWidget>
#include <cstdlib>
#include <memory>

namespace quillmere {

namespace {

std::unique_ptr<ForeignWindowWatch>& HostSizeWatch() {
    static std::unique_ptr<ForeignWindowWatch> watch;
    return watch;
}

} // namespace

std::uint32_t RootWindowId() {
    return Display().RootWindow();
}

void EmbedInHostWindow(QWidget* widget, std::uint32_t host) {
    // The host owns the keyboard, the pointer and the cursor: the hack's window lets every event
    // through to the host's window and never asks for the focus. A child of the root window is a
    // top-level window to a window manager; bypassing it keeps the window frameless and in place.
    widget->setWindowFlags(widget->windowFlags() | Qt::FramelessWindowHint |
                           Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus |
                           Qt::BypassWindowManagerHint);
    EmbedInForeignWindow(widget, host);
    Display().UseParentCursor(widget);
}

void WatchHostWindowSize(std::uint32_t host, std::function<void(QSize)> onResize) {
    auto& watch = HostSizeWatch();
    watch.reset();
    // A configure event also comes for a move or a restacking; only a new size is reported.
    watch = Display().WatchWindow(
        host, nullptr, [onResize = std::move(onResize), last = QSize()](QSize size) mutable {
            if (size == last)
                return;
            last = size;
            onResize(size);
        });
}

const char* HostWindowFromEnvironment() {
    return std::getenv("XSCREENSAVER_WINDOW");
}

} // namespace quillmere
