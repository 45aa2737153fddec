// Starts a program and measures the time until the centre pixel of the first Wayland output shows
// the picture, reading it through wlr-screencopy, one copy of the output's next frame after the
// other (bench/FirstPixelRun.h says what is measured and printed). Needs a compositor that offers
// zwlr_screencopy_manager_v1 (sway, among others).
// Usage: wayland_first_pixel_probe <min red 0..255> <timeout ms> <program> [args...]
// Exit status 0 when the pixel turned, 1 on timeout or failure.
#include "FirstPixelRun.h"

#include "wlr-screencopy-unstable-v1-client.h"

#include <cstdint>
#include <sys/mman.h>
#include <wayland-client.h>

namespace {

// The interfaces one screen copy needs, filled in by OnGlobal while main waits in its roundtrip. A
// member stays null when the compositor does not announce that interface, and main then stops
// before any frame is requested.
struct Globals {
    wl_shm* shm = nullptr;
    wl_output* output = nullptr;
    zwlr_screencopy_manager_v1* copier = nullptr;
};

// Called once per announced global; picks the wanted ones by interface name and binds them at
// version 1. The null check on the output keeps the first one announced, so on a machine with
// several screens later outputs are passed over.
void OnGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
              std::uint32_t) {
    auto* globals = static_cast<Globals*>(data);
    if (std::strcmp(interface, wl_shm_interface.name) == 0)
        globals->shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
    else if (std::strcmp(interface, wl_output_interface.name) == 0 && !globals->output)
        globals->output =
            static_cast<wl_output*>(wl_registry_bind(registry, name, &wl_output_interface, 1));
    else if (std::strcmp(interface, zwlr_screencopy_manager_v1_interface.name) == 0)
        globals->copier = static_cast<zwlr_screencopy_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_screencopy_manager_v1_interface, 1));
}

// Does nothing, but the entry must exist: libwayland aborts when an event arrives whose listener
// slot is null.
void OnGlobalRemoved(void*, wl_registry*, std::uint32_t) {}

// One copy of an output frame: its buffer's shape, then ready or failed.
struct Copy {
    std::uint32_t width = 0, height = 0, format = 0, stride = 0, flags = 0;
    // OnBuffer sets described, and both OnReady and OnFailed set done. Since OnReady alone sets
    // ok, done without ok means the compositor gave up on the frame.
    bool described = false, done = false, ok = false;
};

void OnBuffer(void* data, zwlr_screencopy_frame_v1*, std::uint32_t format, std::uint32_t width,
              std::uint32_t height, std::uint32_t stride) {
    auto* copy = static_cast<Copy*>(data);
    copy->format = format;
    copy->width = width;
    copy->height = height;
    copy->stride = stride;
    copy->described = true;
}
void OnFlags(void* data, zwlr_screencopy_frame_v1*, std::uint32_t flags) {
    static_cast<Copy*>(data)->flags = flags;
}
void OnReady(void* data, zwlr_screencopy_frame_v1*, std::uint32_t, std::uint32_t, std::uint32_t) {
    static_cast<Copy*>(data)->ok = static_cast<Copy*>(data)->done = true;
}
void OnFailed(void* data, zwlr_screencopy_frame_v1*) {
    static_cast<Copy*>(data)->done = true;
}

// The shared memory the frames are copied into, kept while the frames keep their shape.
class FrameMemory {
public:
    explicit FrameMemory(wl_shm* shm) : shm_(shm) {}
    ~FrameMemory() { Release(); }

    // Returns a buffer that fits the described frame, or null when memory cannot be had. The
    // buffer stays owned by this object and is valid until a call with another shape, or the
    // destructor, releases it.
    wl_buffer* BufferFor(const Copy& copy) {
        // Widened before multiplying, so the product is not cut to 32 bits. A stride of 7680 and
        // 1080 rows give 8294400 bytes.
        const std::size_t size = std::size_t{copy.stride} * copy.height;
        if (buffer_ && size == size_ && copy.width == width_ && copy.format == format_)
            return buffer_;
        Release();
        const int fd = memfd_create("first-pixel", MFD_CLOEXEC);
        if (fd < 0 || ftruncate(fd, static_cast<off_t>(size)) != 0) {
            if (fd >= 0)
                close(fd);
            return nullptr;
        }
        void* pixels = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (pixels == MAP_FAILED) {
            close(fd);
            return nullptr;
        }
        wl_shm_pool* pool = wl_shm_create_pool(shm_, fd, static_cast<std::int32_t>(size));
        buffer_ = wl_shm_pool_create_buffer(pool, 0, static_cast<std::int32_t>(copy.width),
                                            static_cast<std::int32_t>(copy.height),
                                            static_cast<std::int32_t>(copy.stride), copy.format);
        // The buffer keeps the pool's memory alive in the compositor and the mapping outlives its
        // descriptor, so both handles can go at once; the pixels remain readable here.
        wl_shm_pool_destroy(pool);
        close(fd);
        pixels_ = static_cast<const std::uint8_t*>(pixels);
        size_ = size;
        width_ = copy.width;
        format_ = copy.format;
        return buffer_;
    }
    const std::uint8_t* Pixels() const { return pixels_; }

private:
    // Unmaps with size_, so this has to run before BufferFor stores the new size. Clearing both
    // pointers lets the destructor run it again after a BufferFor call that failed halfway.
    void Release() {
        if (buffer_)
            wl_buffer_destroy(buffer_);
        if (pixels_)
            munmap(const_cast<std::uint8_t*>(pixels_), size_);
        buffer_ = nullptr;
        pixels_ = nullptr;
    }

    wl_shm* shm_;
    wl_buffer* buffer_ = nullptr;
    const std::uint8_t* pixels_ = nullptr;
    std::size_t size_ = 0;
    std::uint32_t width_ = 0, format_ = 0;
};

// Captures one output frame in two steps, first learning its shape and then having it copied into
// shared memory, and returns the red byte of the middle pixel. A result of -1 is below any
// threshold from 0 to 255, so RunFirstPixelProbe treats it as a picture not yet shown and tries
// again until its timeout.
int CentreRed(wl_display* display, const Globals& globals, FrameMemory& memory) {
    // Bound at version 1: no damage events come.
    static const zwlr_screencopy_frame_v1_listener listener = {OnBuffer, OnFlags, OnReady, OnFailed,
                                                               nullptr};
    Copy copy;
    zwlr_screencopy_frame_v1* frame =
        zwlr_screencopy_manager_v1_capture_output(globals.copier, 0, globals.output);
    zwlr_screencopy_frame_v1_add_listener(frame, &listener, &copy);
    // The shape must be known before a buffer can be made. A failed event also ends the wait, and
    // a negative dispatch result means the connection is broken, so waiting on would never end.
    while (!copy.described && !copy.done)
        if (wl_display_dispatch(display) < 0)
            break;
    wl_buffer* buffer = copy.described && !copy.done ? memory.BufferFor(copy) : nullptr;
    if (buffer) {
        // The request is only queued here; the dispatch below flushes it to the compositor before
        // it blocks for the ready or failed event.
        zwlr_screencopy_frame_v1_copy(frame, buffer);
        while (!copy.done)
            if (wl_display_dispatch(display) < 0)
                break;
    }
    // Reached on failure too. The listener holds a pointer to the local copy, so the frame has to
    // be gone before this function returns.
    zwlr_screencopy_frame_v1_destroy(frame);
    if (!buffer || !copy.ok)
        return -1;
    // With 1080 rows this is row 540. A frame stored bottom up has the same screen line at 1080 -
    // 1 - 540 = 539.
    std::uint32_t row = copy.height / 2;
    if (copy.flags & ZWLR_SCREENCOPY_FRAME_V1_FLAGS_Y_INVERT)
        row = copy.height - 1 - row;
    // Rows are stepped by stride, which may include padding, and pixels by 4 bytes. For 1920 x
    // 1080 with stride 7680 the offset is 540 * 7680 + 960 * 4 = 4151040.
    const std::uint8_t* pixel =
        memory.Pixels() + std::size_t{row} * copy.stride + std::size_t{copy.width} / 2 * 4;
    // Little-endian 32-bit pixels: XRGB/ARGB keep red in the third byte, XBGR/ABGR in the first.
    switch (copy.format) {
    case WL_SHM_FORMAT_XRGB8888:
    case WL_SHM_FORMAT_ARGB8888:
        return pixel[2];
    case WL_SHM_FORMAT_XBGR8888:
    case WL_SHM_FORMAT_ABGR8888:
        return pixel[0];
    default:
        return -1;
    }
}

} // namespace

int main(int argc, char** argv) {
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "no Wayland display\n");
        return 1;
    }
    Globals globals;
    static const wl_registry_listener registryListener = {OnGlobal, OnGlobalRemoved};
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, &globals);
    // Blocks until the compositor has answered everything sent so far, so the announcements have
    // gone through OnGlobal before the members are checked.
    wl_display_roundtrip(display);
    if (!globals.shm || !globals.output || !globals.copier) {
        std::fprintf(stderr, "the compositor offers no output or no screencopy\n");
        return 1;
    }
    int status = 1;
    {
        // The inner scope destroys the buffer while the connection is still open;
        // wl_buffer_destroy needs a live display.
        FrameMemory memory(globals.shm);
        status = quillmere::RunFirstPixelProbe(argc, argv,
                                               [&] { return CentreRed(display, globals, memory); });
    }
    wl_display_disconnect(display);
    return status;
}
