/*
 * Finds the primary screen's size in device pixels, creating a Qt application first if the process
 * has none. MakeApplication checks that a display is named, and for plain X that it answers,
 * before Qt is started. Each failure it detects fills `problem` and yields no size.
 */
#include "toolkit/ScreenPixels.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>
#include <cstdlib>
#include <xcb/xcb.h>

namespace quillmere {

namespace {

// A variable set to an empty string counts as unset.
bool Named(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

// Whether the X display in $DISPLAY answers; Qt's X platform aborts the process when it does not.
bool XDisplayAnswers() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    // xcb_connect never returns null; a failed connection must be disconnected too.
    xcb_disconnect(connection);
    return answers;
}

bool MakeApplication(std::string& problem) {
    if (QGuiApplication::instance())
        return true;
    if (!Named("QT_QPA_PLATFORM") && !Named("WAYLAND_DISPLAY")) {
        if (!Named("DISPLAY")) {
            problem = "no display: neither WAYLAND_DISPLAY nor DISPLAY is set";
            return false;
        }
        if (!XDisplayAnswers()) {
            problem = std::string("the display ") + std::getenv("DISPLAY") + " does not answer";
            return false;
        }
    }
    // Qt keeps references to argc and argv, so they must last as long as the application.
    static int argc = 1;
    static char name[] = "quillmere";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv); // lives to the end of the process
    return true;
}

} // namespace

std::optional<QSize> PrimaryScreenPixels(std::string& problem) {
    if (!MakeApplication(problem))
        return std::nullopt;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        problem = "the display has no screen";
        return std::nullopt;
    }
    const QSize size = screen->geometry().size();
    const double ratio = screen->devicePixelRatio();
    // 1536 x 864 at a ratio of 1.25 gives 1920 x 1080.
    return QSize(static_cast<int>(std::lround(size.width() * ratio)),
                 static_cast<int>(std::lround(size.height() * ratio)));
}

} // namespace quillmere
