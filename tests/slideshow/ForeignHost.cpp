// A stand-in for a screen-saver host's preview pane: another X11 client that owns a window the
// applet is drawn into. Prints the window id, then obeys one-word commands on stdin:
// "destroy" destroys the window and stays connected; end of input (or "quit") disconnects, which
// makes the server destroy the window.
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    const int width = argc > 1 ? std::atoi(argv[1]) : 152;
    const int height = argc > 2 ? std::atoi(argv[2]) : 112;
    const int left = argc > 3 ? std::atoi(argv[3]) : 100;
    const int top = argc > 4 ? std::atoi(argv[4]) : 100;
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection))
        return 1;
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t window = xcb_generate_id(connection);
    const std::uint32_t values[] = {screen->black_pixel, 1}; // background, override-redirect
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root,
                      static_cast<std::int16_t>(left), static_cast<std::int16_t>(top),
                      static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height), 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
    xcb_map_window(connection, window);
    xcb_flush(connection);
    std::printf("%u\n", window);
    std::fflush(stdout);
    std::string command;
    while (std::getline(std::cin, command)) {
        if (command == "destroy") {
            xcb_destroy_window(connection, window);
            xcb_flush(connection);
        } else if (command == "quit") {
            break;
        }
    }
    xcb_disconnect(connection);
    return 0;
}
