#include "toolkit/HostWindow.h"

#include "toolkit/ForeignWindow.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace quillmere {

namespace {

xcb_connection_t* X11Connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

class ResizeWatch : public QAbstractNativeEventFilter {
public:
    ResizeWatch(std::uint32_t window, std::function<void(QSize)> onResize)
        : window_(window), onResize_(std::move(onResize)) {}

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_CONFIGURE_NOTIFY)
            return false;
        const auto* configure = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
        if (configure->window != window_)
            return false;
        const QSize size(configure->width, configure->height);
        if (size != last_) {
            last_ = size;
            onResize_(size);
        }
        return false;
    }

private:
    std::uint32_t window_;
    std::function<void(QSize)> onResize_;
    QSize last_;
};

std::unique_ptr<ResizeWatch>& CurrentWatch() {
    static std::unique_ptr<ResizeWatch> watch;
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
    auto& watch = CurrentWatch();
    if (watch)
        qGuiApp->removeNativeEventFilter(watch.get());
    watch = std::make_unique<ResizeWatch>(host, std::move(onResize));
    if (!X11Connection())
        return;
    qGuiApp->installNativeEventFilter(watch.get());
    // The structure events of `host` come with the destroy watch's event mask (ForeignWindow.h).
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
