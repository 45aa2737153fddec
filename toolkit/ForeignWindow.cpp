#include "toolkit/ForeignWindow.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <memory>
#include <vector>
#include <xcb/xcb.h>

namespace quillmere {

namespace {

xcb_connection_t* X11Connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// Qt hands every X event to the application's native filters before it handles it.
class DestroyWatch : public QAbstractNativeEventFilter {
public:
    DestroyWatch(std::uint32_t window, std::function<void()> onGone)
        : window_(window), onGone_(std::move(onGone)) {}

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY)
            return false;
        if (reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window == window_)
            Report();
        return false;
    }

    void Report() {
        if (reported_)
            return;
        reported_ = true;
        // Leave the X event handler before the program starts to wind down.
        QTimer::singleShot(0, qGuiApp, onGone_);
    }

private:
    std::uint32_t window_;
    std::function<void()> onGone_;
    bool reported_ = false;
};

std::unique_ptr<DestroyWatch>& CurrentWatch() {
    static std::unique_ptr<DestroyWatch> watch;
    return watch;
}

// The number of the X screen whose root window is `root`; -1 when none is.
int XScreenNumberOfRoot(xcb_connection_t* connection, xcb_window_t root) {
    int number = 0;
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(connection)); it.rem;
         xcb_screen_next(&it), ++number)
        if (it.data->root == root)
            return number;
    return -1;
}

// The toolkit's screen on X screen `number`. Each X screen of the display is a desktop of its own
// (its monitors are one another's virtual siblings); the toolkit lists the desktop of DISPLAY's
// screen first, then the others in the order of their numbers.
QScreen* ScreenOnXScreen(int number) {
    int defaultNumber = 0;
    char* host = nullptr;
    int display = 0;
    if (xcb_parse_display(nullptr, &host, &display, &defaultNumber) == 0)
        defaultNumber = 0;
    std::free(host);
    std::vector<QScreen*> desktops; // one screen of each desktop, in the toolkit's order
    for (QScreen* screen : QGuiApplication::screens()) {
        bool seen = false;
        for (QScreen* desktop : desktops)
            seen = seen || desktop->virtualSiblings().contains(screen);
        if (!seen)
            desktops.push_back(screen);
    }
    const int position = number == defaultNumber ? 0 : number < defaultNumber ? number + 1 : number;
    return position < static_cast<int>(desktops.size()) ? desktops[position] : nullptr;
}

// The toolkit's screen that holds foreign window `id`; null when it cannot be told.
QScreen* ScreenOfForeignWindow(xcb_connection_t* connection, std::uint32_t id) {
    xcb_get_geometry_reply_t* reply =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr);
    if (!reply)
        return nullptr;
    const int number = XScreenNumberOfRoot(connection, reply->root);
    std::free(reply);
    return number < 0 ? nullptr : ScreenOnXScreen(number);
}

} // namespace

std::optional<QSize> ForeignWindowSize(std::uint32_t id) {
    xcb_connection_t* connection = X11Connection();
    if (!connection || id == 0)
        return std::nullopt;
    xcb_get_geometry_reply_t* reply =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr);
    if (!reply)
        return std::nullopt;
    const QSize size(reply->width, reply->height);
    std::free(reply);
    return size;
}

void EmbedInForeignWindow(QWidget* widget, std::uint32_t id) {
    // Qt never deletes a foreign QWindow it did not create; leaking it keeps the other window
    // alive.
    QWindow* host = QWindow::fromWinId(id);
    // An X window can only be a child of a window on its own X screen; the toolkit takes every
    // foreign window for one on the primary screen until told otherwise.
    if (xcb_connection_t* connection = X11Connection()) {
        QScreen* screen = ScreenOfForeignWindow(connection, id);
        if (screen && screen != host->screen()) {
            host->setScreen(screen);
            widget->setScreen(screen);
        }
    }
    widget->winId();
    widget->windowHandle()->setParent(host);
    widget->move(0, 0);
}

void WatchForeignWindow(std::uint32_t id, std::function<void()> onGone) {
    auto& watch = CurrentWatch();
    if (watch)
        qGuiApp->removeNativeEventFilter(watch.get());
    watch = std::make_unique<DestroyWatch>(id, std::move(onGone));
    xcb_connection_t* connection = X11Connection();
    if (!connection) {
        watch->Report();
        return;
    }
    qGuiApp->installNativeEventFilter(watch.get());
    // Our own event mask on the other client's window: its destruction reaches this connection.
    // Added to what this connection already selects there (the root window carries Qt's own).
    std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    if (xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
            connection, xcb_get_window_attributes(connection, id), nullptr)) {
        mask |= attributes->your_event_mask;
        std::free(attributes);
    }
    xcb_change_window_attributes(connection, id, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);
    // A window destroyed before the mask took effect sends nothing; ask once more.
    if (!ForeignWindowSize(id))
        watch->Report();
}

} // namespace quillmere
