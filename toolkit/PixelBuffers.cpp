/*
 * Builds QImages over heap memory and keeps the last block given back, so that pictures of similar
 * size can follow one another without a new allocation. MakeRecyclableImage gets its block from
 * Take, and QImage returns it through GiveBack. The one slot, `kept`, has no lock, so such images
 * must be made and dropped on one thread.
 */
#include "toolkit/PixelBuffers.h"

#include <cstdlib>
#include <new>

namespace {

struct Buffer {
    void* data = nullptr;
    std::size_t capacity = 0;
};

Buffer kept;

void Free(Buffer& buffer) {
    std::free(buffer.data);
    buffer = {};
}

// Called by QImage when the last copy of an image goes.
void GiveBack(void* info) {
    auto* buffer = static_cast<Buffer*>(info);
    Free(kept);
    kept = *buffer;
    delete buffer;
}

Buffer Take(std::size_t bytes) {
    if (kept.data && kept.capacity >= bytes) {
        const Buffer reused = kept;
        kept = {};
        return reused;
    }
    // What is kept is too small: it goes first, so that both blocks never exist together.
    Free(kept);
    constexpr std::size_t alignment = 64;
    // aligned_alloc wants a multiple of the alignment: 100 bytes become 128.
    const std::size_t rounded = (bytes + alignment - 1) / alignment * alignment;
    return {std::aligned_alloc(alignment, rounded), rounded};
}

} // namespace

QImage MakeRecyclableImage(int width, int height, QImage::Format format) {
    if (width <= 0 || height <= 0)
        return {};
    const int bitsPerPixel = QImage::toPixelFormat(format).bitsPerPixel();
    // Scanlines 32-bit aligned, as QImage requires of outside memory.
    const qsizetype bytesPerLine = ((qsizetype(width) * bitsPerPixel + 31) / 32) * 4;
    const std::size_t bytes =
        static_cast<std::size_t>(bytesPerLine) * static_cast<std::size_t>(height);
    Buffer buffer = Take(bytes);
    if (!buffer.data)
        return {};
    auto* owner = new (std::nothrow) Buffer(buffer);
    if (!owner) {
        std::free(buffer.data);
        return {};
    }
    return QImage(static_cast<uchar*>(buffer.data), width, height, bytesPerLine, format, GiveBack,
                  owner);
}

void ReleaseRecycledPixels() {
    Free(kept);
}

std::size_t RecycledPixelBytes() {
    return kept.capacity;
}
