// Another X client's hold on the keyboard, as a host or a popup menu takes it, and a probe of
// whether anyone holds it.
//
// Usage: x11_keyboard_grab hold    grabs the keyboard, prints "held", keeps it until its standard
//                                  input ends, then lets it go (status 0; 1 when it could not grab
//                                  within 10 s: a client that has just ended may hold it until the
//                                  X server has seen it go)
//        x11_keyboard_grab held    status 0 when some client holds the keyboard, 1 when nobody
//                                  does (the probe's own grab succeeded and was let go at once)
// Status 2: usage, or no X display.
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <unistd.h>

namespace {

bool Grab(xcb_connection_t* connection, xcb_window_t root) {
    xcb_grab_keyboard_reply_t* reply =
        xcb_grab_keyboard_reply(connection,
                                xcb_grab_keyboard(connection, 1, root, XCB_CURRENT_TIME,
                                                  XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
                                nullptr);
    const bool grabbed = reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
    std::free(reply);
    return grabbed;
}

bool GrabWithin(xcb_connection_t* connection, xcb_window_t root, std::chrono::seconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (!Grab(connection, root)) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

void Release(xcb_connection_t* connection) {
    xcb_ungrab_keyboard(connection, XCB_CURRENT_TIME);
    xcb_flush(connection);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 || (std::strcmp(argv[1], "hold") != 0 && std::strcmp(argv[1], "held") != 0))
        return 2;
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection))
        return 2;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    if (std::strcmp(argv[1], "held") == 0) {
        const bool grabbed = Grab(connection, root);
        if (grabbed)
            Release(connection);
        xcb_disconnect(connection);
        return grabbed ? 1 : 0;
    }
    if (!GrabWithin(connection, root, std::chrono::seconds(10)))
        return 1;
    std::puts("held");
    std::fflush(stdout);
    char byte;
    while (read(STDIN_FILENO, &byte, 1) > 0) {
    }
    Release(connection);
    xcb_disconnect(connection);
    return 0;
}
