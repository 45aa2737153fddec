// Proves that a toolkit window's owner has handled everything sent to it before: sends the window
// the window manager's "ping" (_NET_WM_PING) twice, one after the other, and waits for each answer,
// which the toolkit posts to the root window from its event loop. The X server delivers a client's
// input in order, so an answer to the second ping means every earlier key, click and motion has
// been read and the loop has gone round once more to deliver it. Tests use this to say "the input
// changed nothing" without sleeping.
//
// A window that is gone (never there, or destroyed while waiting, as when the input closed it) can
// never answer: that is known at once from the server's error or its destroy notice, so the
// program ends then rather than at the deadline.
//
// Usage: x11_ping_window WINDOW [SECONDS]   (WINDOW decimal or 0x hexadecimal; default 30 s)
// Exit status: 0 both answers came, 1 no answer (the window or its owner is gone, or none came in
// time), 2 usage.
#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <poll.h>

namespace {

xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

struct Pinger {
    xcb_connection_t* connection;
    xcb_window_t root;
    xcb_window_t target;
    xcb_atom_t protocols;
    xcb_atom_t ping;

    void Send(std::uint32_t stamp) const {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = target;
        message.type = protocols;
        message.data.data32[0] = ping;
        message.data.data32[1] = stamp;
        message.data.data32[2] = target;
        xcb_send_event(connection, 0, target, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(connection);
    }

    bool IsAnswer(const xcb_generic_event_t* event, std::uint32_t stamp) const {
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
        return message->window == root && message->data.data32[0] == ping &&
               message->data.data32[1] == stamp && message->data.data32[2] == target;
    }

    // An error can only come from a request naming the target (the event mask or a ping): the
    // window does not exist.
    bool IsGone(const xcb_generic_event_t* event) const {
        if (event->response_type == 0)
            return true;
        return (event->response_type & 0x7f) == XCB_DESTROY_NOTIFY &&
               reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window == target;
    }

    // True when the answer came; false when the window is gone or the deadline passed.
    bool AwaitAnswer(std::uint32_t stamp, std::chrono::steady_clock::time_point deadline) const {
        pollfd watched{xcb_get_file_descriptor(connection), POLLIN, 0};
        for (;;) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
                const bool answered = IsAnswer(event, stamp);
                const bool gone = IsGone(event);
                std::free(event);
                if (answered)
                    return true;
                if (gone)
                    return false;
            }
            if (xcb_connection_has_error(connection))
                return false;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                return false;
            poll(&watched, 1, static_cast<int>(left.count()));
        }
    }
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        return 2;
    const auto target = static_cast<xcb_window_t>(std::strtoul(argv[1], nullptr, 0));
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 30;
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection))
        return 2;
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    // The toolkit posts its answer to the root window for structure (or substructure) listeners.
    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, screen->root, XCB_CW_EVENT_MASK, &mask);
    // Its destruction, wherever it sits in the window tree.
    const std::uint32_t targetMask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, target, XCB_CW_EVENT_MASK, &targetMask);
    const Pinger pinger{connection, screen->root, target, InternAtom(connection, "WM_PROTOCOLS"),
                        InternAtom(connection, "_NET_WM_PING")};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    bool answered = true;
    for (std::uint32_t stamp = 1; stamp <= 2 && answered; ++stamp) {
        pinger.Send(stamp);
        answered = pinger.AwaitAnswer(stamp, deadline);
    }
    xcb_disconnect(connection);
    return answered ? 0 : 1;
}
