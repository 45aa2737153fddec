#include "toolkit/display/ScreenPixels.h"

#include "toolkit/display/DisplayPlatform.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>
#include <cstdlib>

namespace quillmere {

namespace {

bool Named(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

bool MakeApplication(std::string& problem) {
    if (QGuiApplication::instance())
        return true;
    if (!Named("QT_QPA_PLATFORM") && !Named("WAYLAND_DISPLAY")) {
        if (!Named("DISPLAY")) {
            problem = "no display: neither WAYLAND_DISPLAY nor DISPLAY is set";
            return false;
        }
        if (!X11DisplayAnswers()) {
            problem = std::string("the display ") + std::getenv("DISPLAY") + " does not answer";
            return false;
        }
    }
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
    // The platform's primary output: on Wayland the one the desktop names, which need not be
    // the first output Qt was told of.
    const QRect output = Display().PrimaryOutputGeometry();
    if (output.isEmpty()) {
        problem = "the display has no screen";
        return std::nullopt;
    }
    const QScreen* screen = Display().PrimaryScreen();
    const QSize size = output.size();
    const double ratio = screen ? screen->devicePixelRatio() : 1.0;
    return QSize(static_cast<int>(std::lround(size.width() * ratio)),
                 static_cast<int>(std::lround(size.height() * ratio)));
}

} // namespace quillmere
