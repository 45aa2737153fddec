// Input for tests under KWin, which has no input devices of its own in its virtual backend: plays
// the commands read from standard input through KWin's fake input (KWin must run with
// KWIN_WAYLAND_NO_PERMISSION_CHECKS=1, or it ignores them), one a line:
//   move X Y     the pointer to (X, Y) of the layout (absolute, layout pixels)
//   nudge        the pointer one pixel right and back (movement, wherever it is)
//   click BUTTON press and release (1 left, 2 middle, 3 right)
//   key CODE     press and release the key of evdev code CODE (linux/input-event-codes.h: 57 Space)
//   sync         answers "ok" on standard output once KWin has handled all before
// Usage: kde_fake_input < COMMANDS   (WAYLAND_DISPLAY and XDG_RUNTIME_DIR as for any client)
#include "fake-input-client.h"

#include <linux/input-event-codes.h>
#include <stdio.h>
#include <string.h>
#include <wayland-client.h>

// Version 4 brings keys; KWin 5.27 offers it.
enum { kFakeInputVersion = 4 };

static void OnGlobal(void* data, struct wl_registry* registry, uint32_t name, const char* interface,
                     uint32_t version) {
    struct org_kde_kwin_fake_input** input = data;
    if (strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 && !*input &&
        version >= kFakeInputVersion)
        *input =
            wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, kFakeInputVersion);
}

static void OnGlobalRemove(void* data, struct wl_registry* registry, uint32_t name) {
    (void)data;
    (void)registry;
    (void)name;
}

static const struct wl_registry_listener kRegistryListener = {OnGlobal, OnGlobalRemove};

static uint32_t ButtonCode(int button) {
    return button == 2 ? BTN_MIDDLE : button == 3 ? BTN_RIGHT : BTN_LEFT;
}

// Plays one command line; 0 when the line is no command.
static int Play(struct org_kde_kwin_fake_input* input, const char* line) {
    int x = 0, y = 0, button = 0;
    unsigned code = 0;
    if (sscanf(line, "move %d %d", &x, &y) == 2) {
        org_kde_kwin_fake_input_pointer_motion_absolute(input, wl_fixed_from_int(x),
                                                        wl_fixed_from_int(y));
    } else if (strncmp(line, "nudge", 5) == 0) {
        org_kde_kwin_fake_input_pointer_motion(input, wl_fixed_from_int(1), 0);
        org_kde_kwin_fake_input_pointer_motion(input, wl_fixed_from_int(-1), 0);
    } else if (sscanf(line, "click %d", &button) == 1) {
        org_kde_kwin_fake_input_button(input, ButtonCode(button), WL_POINTER_BUTTON_STATE_PRESSED);
        org_kde_kwin_fake_input_button(input, ButtonCode(button), WL_POINTER_BUTTON_STATE_RELEASED);
    } else if (sscanf(line, "key %u", &code) == 1) {
        org_kde_kwin_fake_input_keyboard_key(input, code, WL_KEYBOARD_KEY_STATE_PRESSED);
        org_kde_kwin_fake_input_keyboard_key(input, code, WL_KEYBOARD_KEY_STATE_RELEASED);
    } else {
        return 0;
    }
    return 1;
}

int main(void) {
    struct wl_display* display = wl_display_connect(NULL);
    if (!display) {
        fprintf(stderr, "kde_fake_input: no Wayland display\n");
        return 1;
    }
    struct org_kde_kwin_fake_input* input = NULL;
    struct wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kRegistryListener, &input);
    wl_display_roundtrip(display);
    if (!input) {
        fprintf(stderr, "kde_fake_input: the compositor offers no fake input of version 4\n");
        return 1;
    }
    org_kde_kwin_fake_input_authenticate(input, "kde_fake_input", "end-to-end tests");
    wl_display_roundtrip(display);

    char line[256];
    while (fgets(line, sizeof line, stdin)) {
        if (strncmp(line, "sync", 4) == 0) {
            if (wl_display_roundtrip(display) < 0)
                break;
            printf("ok\n");
            fflush(stdout);
            continue;
        }
        if (!Play(input, line))
            fprintf(stderr, "kde_fake_input: unknown command: %s", line);
        if (wl_display_flush(display) < 0)
            break;
    }
    org_kde_kwin_fake_input_destroy(input);
    wl_display_roundtrip(display);
    wl_display_disconnect(display);
    return 0;
}
