#include "toolkit/x11/X11InputGrab.h"

#include "toolkit/x11/X11Client.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <xcb/xcb.h>

namespace quillmere {

namespace {

bool GrabSucceeded(std::uint8_t status) {
    return status == XCB_GRAB_STATUS_SUCCESS;
}

} // namespace

bool X11InputGrab::GrabFocusFilter::nativeEventFilter(const QByteArray& eventType, void* message,
                                                      qintptr*) {
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const std::uint8_t type = event->response_type & 0x7f;
    if (type != XCB_FOCUS_IN && type != XCB_FOCUS_OUT)
        return false;
    // FocusIn and FocusOut share one layout. The toolkit would take a grab's FocusIn on `window`
    // as `window` becoming the focused window and send it every key from then on, even while X
    // keeps delivering them to a box that holds the real focus.
    const std::uint8_t mode = reinterpret_cast<const xcb_focus_in_event_t*>(event)->mode;
    return mode == XCB_NOTIFY_MODE_GRAB || mode == XCB_NOTIFY_MODE_UNGRAB;
}

X11InputGrab::X11InputGrab(QWidget* window) : QObject(window), window_(window) {
    retry_.setInterval(50);
    connect(&retry_, &QTimer::timeout, this, [this] { Attempt(); });
    QCoreApplication::instance()->installNativeEventFilter(&focusFilter_);
    Attempt();
}

X11InputGrab::~X11InputGrab() {
    xcb_connection_t* connection = X11Connection();
    if (!connection)
        return;
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(&focusFilter_);
    if (keyboard_)
        xcb_ungrab_keyboard(connection, XCB_CURRENT_TIME);
    if (pointer_)
        xcb_ungrab_pointer(connection, XCB_CURRENT_TIME);
    xcb_flush(connection);
}

void X11InputGrab::Attempt() {
    xcb_connection_t* connection = X11Connection();
    const auto window = static_cast<xcb_window_t>(window_->winId());
    // owner_events: the program's own windows get their events as without a grab (the mouse rules
    // of each window stay), everything else is reported to `window`.
    if (!keyboard_) {
        xcb_grab_keyboard_reply_t* reply =
            xcb_grab_keyboard_reply(connection,
                                    xcb_grab_keyboard(connection, 1, window, XCB_CURRENT_TIME,
                                                      XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
                                    nullptr);
        keyboard_ = reply && GrabSucceeded(reply->status);
        std::free(reply);
    }
    if (!pointer_) {
        const std::uint16_t events = XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE |
                                     XCB_EVENT_MASK_POINTER_MOTION;
        xcb_grab_pointer_reply_t* reply = xcb_grab_pointer_reply(
            connection,
            xcb_grab_pointer(connection, 1, window, events, XCB_GRAB_MODE_ASYNC,
                             XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE, XCB_CURRENT_TIME),
            nullptr);
        pointer_ = reply && GrabSucceeded(reply->status);
        std::free(reply);
    }
    if ((keyboard_ && pointer_) || --attemptsLeft_ <= 0)
        retry_.stop();
    else if (!retry_.isActive())
        retry_.start();
}

} // namespace quillmere
