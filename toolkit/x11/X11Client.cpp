#include "toolkit/x11/X11Client.h"

#include <QByteArray>
#include <QGuiApplication>
#include <cstdlib>

namespace quillmere {

xcb_connection_t* X11Connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

X11StructureWatch::X11StructureWatch(std::uint32_t window, std::function<void()> onDestroyed,
                                     std::function<void(QSize)> onConfigured)
    : window_(window), onDestroyed_(std::move(onDestroyed)),
      onConfigured_(std::move(onConfigured)) {
    xcb_connection_t* connection = X11Connection();
    if (!connection)
        return;
    // Qt hands every X event to the application's native filters before it handles it.
    qGuiApp->installNativeEventFilter(this);
    listening_ = true;
    // Our own event mask on the other client's window: its structure events reach this connection.
    std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    if (xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
            connection, xcb_get_window_attributes(connection, window), nullptr)) {
        mask |= attributes->your_event_mask;
        std::free(attributes);
    }
    xcb_change_window_attributes(connection, window, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);
}

X11StructureWatch::~X11StructureWatch() {
    if (listening_ && qGuiApp)
        qGuiApp->removeNativeEventFilter(this);
}

bool X11StructureWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    switch (event->response_type & 0x7f) {
    case XCB_DESTROY_NOTIFY:
        if (reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window == window_ &&
            onDestroyed_)
            onDestroyed_();
        break;
    case XCB_CONFIGURE_NOTIFY: {
        const auto* configure = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
        if (configure->window == window_ && onConfigured_)
            onConfigured_(QSize(configure->width, configure->height));
        break;
    }
    default:
        break;
    }
    return false;
}

} // namespace quillmere
