// Starts a program and measures the time until the X screen's centre pixel shows the picture,
// polling the root window (bench/FirstPixelRun.h says what is measured and printed).
// Usage: first_pixel_probe <min red 0..255> <timeout ms> <program> [args...]
// Exit status 0 when the pixel turned, 1 on timeout or failure.
#include "FirstPixelRun.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

int CentreRed(Display* display) {
    const Window root = DefaultRootWindow(display);
    const int x = DisplayWidth(display, DefaultScreen(display)) / 2;
    const int y = DisplayHeight(display, DefaultScreen(display)) / 2;
    XImage* image = XGetImage(display, root, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return -1;
    const unsigned long pixel = XGetPixel(image, 0, 0);
    const int red = static_cast<int>((pixel & image->red_mask) >> __builtin_ctzl(image->red_mask));
    XDestroyImage(image);
    return red;
}

} // namespace

int main(int argc, char** argv) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no display\n");
        return 1;
    }
    const int status =
        quillmere::RunFirstPixelProbe(argc, argv, [display] { return CentreRed(display); });
    // Let the server repaint the root before the next run looks at it.
    XCloseDisplay(display);
    return status;
}
