#include "toolkit/ForeignWindow.h"

#include "toolkit/X11Client.h"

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

// Reports the end of a window once, after the X event handler that heard of it has returned.
class GoneReport {
public:
    explicit GoneReport(std::function<void()> onGone) : onGone_(std::move(onGone)) {}

    void operator()() {
        if (reported_)
            return;
        reported_ = true;
        // Leave the X event handler before the program starts to wind down.
        QTimer::singleShot(0, qGuiApp, onGone_);
    }

private:
    std::function<void()> onGone_;
    bool reported_ = false;
};

std::unique_ptr<X11StructureWatch>& ForeignWindowWatch() {
    static std::unique_ptr<X11StructureWatch> watch;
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
    auto& watch = ForeignWindowWatch();
    watch.reset();
    const auto report = std::make_shared<GoneReport>(std::move(onGone));
    watch = std::make_unique<X11StructureWatch>(
        id, [report] { (*report)(); }, nullptr);
    // Off X11, or with the window destroyed before the watch's event mask took effect (which
    // then sends nothing), no event ever comes.
    if (!watch->Listening() || !ForeignWindowSize(id))
        (*report)();
}

} // namespace quillmere
