// A pointer for tests under a headless wlroots compositor, which has no input devices of its own:
// it creates a virtual pointer on the default seat and plays the commands read from standard
// input, one a line:
//   move X Y W H     the pointer to (X, Y) of a W x H output layout (absolute, layout pixels)
//   press BUTTON     a button down (1 left, 2 middle, 3 right)
//   release BUTTON   that button up
//   click BUTTON     press and release
//   sync             answers "ok" on standard output once the compositor has handled all before
// The pointer lives while the program runs, so the seat keeps its pointer for the whole test.
// Usage: wayland_pointer < COMMANDS   (WAYLAND_DISPLAY and XDG_RUNTIME_DIR as for any client)
#include "virtual-pointer-v1-client.h"

#include <linux/input-event-codes.h>
#include <stdio.h>
#include <string.h>
#include <time.h>
#include <wayland-client.h>

struct Globals {
    struct wl_seat* seat;
    struct zwlr_virtual_pointer_manager_v1* manager;
};

static void OnGlobal(void* data, struct wl_registry* registry, uint32_t name, const char* interface,
                     uint32_t version) {
    struct Globals* globals = data;
    (void)version;
    if (strcmp(interface, wl_seat_interface.name) == 0 && !globals->seat)
        globals->seat = wl_registry_bind(registry, name, &wl_seat_interface, 1);
    else if (strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
        globals->manager =
            wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1);
}

static void OnGlobalRemove(void* data, struct wl_registry* registry, uint32_t name) {
    (void)data;
    (void)registry;
    (void)name;
}

static const struct wl_registry_listener kRegistryListener = {OnGlobal, OnGlobalRemove};

static uint32_t NowMs(void) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (uint32_t)(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

static uint32_t ButtonCode(int button) {
    return button == 2 ? BTN_MIDDLE : button == 3 ? BTN_RIGHT : BTN_LEFT;
}

static void Button(struct zwlr_virtual_pointer_v1* pointer, int button, int down) {
    zwlr_virtual_pointer_v1_button(pointer, NowMs(), ButtonCode(button),
                                   down ? WL_POINTER_BUTTON_STATE_PRESSED
                                        : WL_POINTER_BUTTON_STATE_RELEASED);
    zwlr_virtual_pointer_v1_frame(pointer);
}

int main(void) {
    struct wl_display* display = wl_display_connect(NULL);
    if (!display) {
        fprintf(stderr, "wayland_pointer: no Wayland display\n");
        return 1;
    }
    struct Globals globals = {0};
    struct wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kRegistryListener, &globals);
    wl_display_roundtrip(display);
    if (!globals.manager) {
        fprintf(stderr, "wayland_pointer: the compositor offers no virtual pointer\n");
        return 1;
    }
    struct zwlr_virtual_pointer_v1* pointer =
        zwlr_virtual_pointer_manager_v1_create_virtual_pointer(globals.manager, globals.seat);
    wl_display_roundtrip(display);

    char line[256];
    while (fgets(line, sizeof line, stdin)) {
        unsigned x = 0, y = 0, w = 0, h = 0;
        int button = 0;
        if (sscanf(line, "move %u %u %u %u", &x, &y, &w, &h) == 4 && w > 0 && h > 0) {
            zwlr_virtual_pointer_v1_motion_absolute(pointer, NowMs(), x, y, w, h);
            zwlr_virtual_pointer_v1_frame(pointer);
        } else if (sscanf(line, "press %d", &button) == 1) {
            Button(pointer, button, 1);
        } else if (sscanf(line, "release %d", &button) == 1) {
            Button(pointer, button, 0);
        } else if (sscanf(line, "click %d", &button) == 1) {
            Button(pointer, button, 1);
            Button(pointer, button, 0);
        } else if (strncmp(line, "sync", 4) == 0) {
            wl_display_roundtrip(display);
            printf("ok\n");
            fflush(stdout);
            continue;
        } else {
            fprintf(stderr, "wayland_pointer: unknown command: %s", line);
            continue;
        }
        if (wl_display_flush(display) < 0)
            break;
    }
    zwlr_virtual_pointer_v1_destroy(pointer);
    wl_display_roundtrip(display);
    wl_display_disconnect(display);
    return 0;
}
