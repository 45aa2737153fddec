#include "toolkit/HostWindow.h"

#include "toolkit/ForeignWindow.h"
#include "toolkit/X11Client.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace quillmere {

namespace {

std::unique_ptr<X11StructureWatch>& HostSizeWatch() {
    static std::unique_ptr<X11StructureWatch> watch;
    return watch;
}

} // namespace

std::uint32_t RootWindowId() {
    xcb_connection_t* connection = X11Connection();
    if (!connection)
        return 0;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    return screen ? screen->root : 0;
}

void EmbedInHostWindow(QWidget* widget, std::uint32_t host) {
    // The host owns the keyboard, the pointer and the cursor: the hack's window lets every event
    // through to the host's window and never asks for the focus. A child of the root window is a
    // top-level window to a window manager; bypassing it keeps the window frameless and in place.
    widget->setWindowFlags(widget->windowFlags() | Qt::FramelessWindowHint |
                           Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus |
                           Qt::BypassWindowManagerHint);
    EmbedInForeignWindow(widget, host);
    if (xcb_connection_t* connection = X11Connection()) {
        const std::uint32_t noCursor = XCB_NONE; // the parent's cursor shows through
        xcb_change_window_attributes(connection, static_cast<xcb_window_t>(widget->winId()),
                                     XCB_CW_CURSOR, &noCursor);
        xcb_flush(connection);
    }
}

void WatchHostWindowSize(std::uint32_t host, std::function<void(QSize)> onResize) {
    auto& watch = HostSizeWatch();
    watch.reset();
    // A configure event also comes for a move or a restacking; only a new size is reported.
    watch = std::make_unique<X11StructureWatch>(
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

bool X11DisplayReachable() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool reachable = connection && xcb_connection_has_error(connection) == 0;
    if (connection)
        xcb_disconnect(connection);
    return reachable;
}

} // namespace quillmere
