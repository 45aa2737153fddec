// A stand-in Wayland compositor for the idle watcher's tests: it offers a seat and the idle
// notification interfaces, nothing else, and says idleness only when told. Commands on standard
// input, one a line:
//   idle      every notification object made so far turns idle
//   resume    every one turns active again
// It prints "listening SOCKET" once clients can connect (SOCKET in $XDG_RUNTIME_DIR), and
// "notification ext TIMEOUT" or "notification kde TIMEOUT" for each notification object a client
// makes (TIMEOUT in milliseconds). End of input ends it, and with it every client's connection.
// Usage: idle_compositor [ext] [kde]   (the interfaces to offer: ext_idle_notifier_v1,
// org_kde_kwin_idle)
#include "ext-idle-notify-v1-server.h"
#include "org-kde-kwin-idle-server.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
#include <wayland-server.h>

struct Notification {
    struct wl_resource* resource;
    int kde;
    struct wl_list link;
};

static struct wl_display* display;
static struct wl_list notifications;

static void DestroyResource(struct wl_client* client, struct wl_resource* resource) {
    (void)client;
    wl_resource_destroy(resource);
}

static void Ignore(struct wl_client* client, struct wl_resource* resource) {
    (void)client;
    (void)resource;
}

static void NotificationGone(struct wl_resource* resource) {
    struct Notification* notification = wl_resource_get_user_data(resource);
    wl_list_remove(&notification->link);
    free(notification);
}

static const struct ext_idle_notification_v1_interface kExtNotification = {DestroyResource};
// release, simulate_user_activity
static const struct org_kde_kwin_idle_timeout_interface kKdeTimeout = {DestroyResource, Ignore};

static void AddNotification(struct wl_client* client, uint32_t id, int kde, uint32_t timeout) {
    struct Notification* notification = calloc(1, sizeof *notification);
    notification->kde = kde;
    notification->resource = wl_resource_create(
        client, kde ? &org_kde_kwin_idle_timeout_interface : &ext_idle_notification_v1_interface, 1,
        id);
    wl_resource_set_implementation(notification->resource,
                                   kde ? (const void*)&kKdeTimeout : (const void*)&kExtNotification,
                                   notification, NotificationGone);
    wl_list_insert(&notifications, &notification->link);
    printf("notification %s %u\n", kde ? "kde" : "ext", timeout);
    fflush(stdout);
}

static void GetExtNotification(struct wl_client* client, struct wl_resource* resource, uint32_t id,
                               uint32_t timeout, struct wl_resource* seat) {
    (void)resource;
    (void)seat;
    AddNotification(client, id, 0, timeout);
}

static void GetKdeTimeout(struct wl_client* client, struct wl_resource* resource, uint32_t id,
                          struct wl_resource* seat, uint32_t timeout) {
    (void)resource;
    (void)seat;
    AddNotification(client, id, 1, timeout);
}

static const struct ext_idle_notifier_v1_interface kExtNotifier = {DestroyResource,
                                                                   GetExtNotification};
static const struct org_kde_kwin_idle_interface kKdeIdle = {GetKdeTimeout};
// The seat's requests (pointer, keyboard, touch) are never made by the watcher: it only names the
// seat its notifications watch.
static const struct wl_seat_interface kSeat = {NULL, NULL, NULL, NULL};

static void BindSeat(struct wl_client* client, void* data, uint32_t version, uint32_t id) {
    (void)data;
    (void)version;
    struct wl_resource* seat = wl_resource_create(client, &wl_seat_interface, 1, id);
    wl_resource_set_implementation(seat, &kSeat, NULL, NULL);
    wl_seat_send_capabilities(seat, 0);
}

static void BindExt(struct wl_client* client, void* data, uint32_t version, uint32_t id) {
    (void)data;
    (void)version;
    struct wl_resource* notifier =
        wl_resource_create(client, &ext_idle_notifier_v1_interface, 1, id);
    wl_resource_set_implementation(notifier, &kExtNotifier, NULL, NULL);
}

static void BindKde(struct wl_client* client, void* data, uint32_t version, uint32_t id) {
    (void)data;
    (void)version;
    struct wl_resource* idle = wl_resource_create(client, &org_kde_kwin_idle_interface, 1, id);
    wl_resource_set_implementation(idle, &kKdeIdle, NULL, NULL);
}

static void Tell(int idle) {
    struct Notification* notification;
    wl_list_for_each(notification, &notifications, link) {
        if (notification->kde && idle)
            org_kde_kwin_idle_timeout_send_idle(notification->resource);
        else if (notification->kde)
            org_kde_kwin_idle_timeout_send_resumed(notification->resource);
        else if (idle)
            ext_idle_notification_v1_send_idled(notification->resource);
        else
            ext_idle_notification_v1_send_resumed(notification->resource);
    }
    wl_display_flush_clients(display);
}

static int ReadCommands(int fd, uint32_t mask, void* data) {
    static char line[256];
    static size_t used;
    (void)mask;
    (void)data;
    const ssize_t got = read(fd, line + used, sizeof line - 1 - used);
    if (got <= 0) {
        wl_display_terminate(display);
        return 0;
    }
    used += (size_t)got;
    char* end;
    while ((end = memchr(line, '\n', used))) {
        *end = '\0';
        if (strcmp(line, "idle") == 0)
            Tell(1);
        else if (strcmp(line, "resume") == 0)
            Tell(0);
        else
            fprintf(stderr, "idle_compositor: unknown command: %s\n", line);
        used -= (size_t)(end + 1 - line);
        memmove(line, end + 1, used);
    }
    if (used == sizeof line - 1)
        used = 0;
    return 0;
}

int main(int argc, char** argv) {
    display = wl_display_create();
    const char* socket = display ? wl_display_add_socket_auto(display) : NULL;
    if (!socket) {
        fprintf(stderr, "idle_compositor: no socket (is XDG_RUNTIME_DIR set?)\n");
        return 1;
    }
    wl_list_init(&notifications);
    wl_global_create(display, &wl_seat_interface, 1, NULL, BindSeat);
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "ext") == 0)
            wl_global_create(display, &ext_idle_notifier_v1_interface, 1, NULL, BindExt);
        else if (strcmp(argv[i], "kde") == 0)
            wl_global_create(display, &org_kde_kwin_idle_interface, 1, NULL, BindKde);
    }
    wl_event_loop_add_fd(wl_display_get_event_loop(display), STDIN_FILENO, WL_EVENT_READABLE,
                         ReadCommands, NULL);
    printf("listening %s\n", socket);
    fflush(stdout);
    wl_display_run(display);
    wl_display_destroy_clients(display);
    wl_display_destroy(display);
    return 0;
}
