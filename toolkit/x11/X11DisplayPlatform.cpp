#include "toolkit/x11/X11DisplayPlatform.h"

#include "toolkit/x11/X11Client.h"
#include "toolkit/x11/X11InputGrab.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <cmath>
#include <cstdlib>
#include <xcb/xcb.h>

namespace quillmere {

namespace {

// The device-pixel size of the X screen that holds `window`.
QSize RootSize(xcb_connection_t* connection, xcb_window_t window) {
    QSize size;
    xcb_get_geometry_reply_t* own =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    if (!own)
        return size;
    if (xcb_get_geometry_reply_t* root =
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, own->root), nullptr)) {
        size = QSize(root->width, root->height);
        std::free(root);
    }
    std::free(own);
    return size;
}

// The toolkit places windows in its own pixels and rounds each size to device pixels on its own:
// at a device-pixel ratio of 1.5 a 1024-pixel screen is 683 of them, placed as 1025 device pixels.
// When `screen` is the whole X screen, whose size in device pixels the server tells, the native
// window gets exactly that size.
void FitNativeWindowToScreen(QWidget* window, const QRect& screen) {
    const qreal ratio = window->devicePixelRatioF();
    const QScreen* primary = QGuiApplication::primaryScreen();
    xcb_connection_t* connection = X11Connection();
    if (ratio == std::floor(ratio) || !connection || !primary || screen != primary->geometry() ||
        screen != primary->virtualGeometry())
        return;
    const auto native = static_cast<xcb_window_t>(window->winId());
    const QSize size = RootSize(connection, native);
    if (size.isEmpty())
        return;
    const std::uint32_t values[] = {0, 0, static_cast<std::uint32_t>(size.width()),
                                    static_cast<std::uint32_t>(size.height())};
    xcb_configure_window(connection, native,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                             XCB_CONFIG_WINDOW_HEIGHT,
                         values);
    xcb_flush(connection);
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

class X11ForeignWindowWatch : public ForeignWindowWatch {
public:
    X11ForeignWindowWatch(std::uint32_t id, std::function<void()> onDestroyed,
                          std::function<void(QSize)> onResized)
        : watch_(id, std::move(onDestroyed), std::move(onResized)) {}

private:
    X11StructureWatch watch_;
};

} // namespace

void X11DisplayPlatform::PlaceFullScreen(QWidget* window, const QRect& output) {
    DisplayPlatform::PlaceFullScreen(window, output);
    FitNativeWindowToScreen(window, output);
}

void X11DisplayPlatform::GrabInput(QWidget* window) {
    new X11InputGrab(window); // the window owns it: released when the window goes
}

std::uint32_t X11DisplayPlatform::RootWindow() const {
    xcb_connection_t* connection = X11Connection();
    if (!connection)
        return 0;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    return screen ? screen->root : 0;
}

std::optional<QSize> X11DisplayPlatform::ForeignWindowSize(std::uint32_t id) const {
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

void X11DisplayPlatform::EmbedInForeignWindow(QWidget* widget, std::uint32_t id) {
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

void X11DisplayPlatform::UseParentCursor(QWidget* widget) {
    if (xcb_connection_t* connection = X11Connection()) {
        const std::uint32_t noCursor = XCB_NONE; // the parent's cursor shows through
        xcb_change_window_attributes(connection, static_cast<xcb_window_t>(widget->winId()),
                                     XCB_CW_CURSOR, &noCursor);
        xcb_flush(connection);
    }
}

std::unique_ptr<ForeignWindowWatch>
X11DisplayPlatform::WatchWindow(std::uint32_t id, std::function<void()> onDestroyed,
                                std::function<void(QSize)> onResized) {
    if (!X11Connection())
        return nullptr;
    return std::make_unique<X11ForeignWindowWatch>(id, std::move(onDestroyed),
                                                   std::move(onResized));
}

bool X11DisplayAnswers() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool answers = connection && xcb_connection_has_error(connection) == 0;
    if (connection)
        xcb_disconnect(connection);
    return answers;
}

} // namespace quillmere
