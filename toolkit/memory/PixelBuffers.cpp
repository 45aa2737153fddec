/*
 * Lends heap memory to QImage as pixels and keeps at most one returned buffer for the next
 * request. MakeRecyclableImage gets its memory through Take, and QImage hands the buffer's record
 * to GiveBack at the end. The single slot is shared by all threads under keptLock, while freeing
 * and allocating happen outside the lock.
 */
#include "toolkit/memory/PixelBuffers.h"

#include "toolkit/memory/HugePages.h"

#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>

namespace quillmere {

namespace {

struct Buffer {
    void* data = nullptr;
    std::size_t capacity = 0;
};

Buffer kept;
std::mutex keptLock; // guards `kept`

void Free(Buffer& buffer) {
    std::free(buffer.data);
    buffer = {};
}

// Called by QImage when the last copy of an image goes.
void GiveBack(void* info) {
    auto* buffer = static_cast<Buffer*>(info);
    Buffer previous;
    {
        const std::lock_guard lock(keptLock);
        previous = kept;
        kept = *buffer;
    }
    Free(previous);
    delete buffer;
}

Buffer Take(std::size_t bytes) {
    Buffer candidate;
    {
        const std::lock_guard lock(keptLock);
        candidate = kept;
        // Emptied under the same lock, so two threads cannot take one buffer.
        kept = {};
    }
    // A reused buffer keeps its full capacity, so a small picture does not shrink it for later
    // ones.
    if (candidate.data && candidate.capacity >= bytes)
        return candidate;
    // Too small: freed before the new allocation, so both are not held at once.
    Free(candidate);
    constexpr std::size_t alignment = 64;
    // aligned_alloc wants a multiple of the alignment: 100 bytes become 128.
    const std::size_t rounded = (bytes + alignment - 1) / alignment * alignment;
    void* data = std::aligned_alloc(alignment, rounded);
    AskForHugePages(data, rounded);
    return {data, rounded};
}

} // namespace

QImage MakeRecyclableImage(int width, int height, QImage::Format format) {
    if (width <= 0 || height <= 0)
        return {};
    const int bitsPerPixel = QImage::toPixelFormat(format).bitsPerPixel();
    // Scanlines 32-bit aligned, as QImage requires of outside memory.
    const qsizetype bytesPerLine = ((qsizetype(width) * bitsPerPixel + 31) / 32) * 4;
    // For example, 3 pixels of 24 bits are 72 bits, rounded up to 12 bytes per line.
    const std::size_t bytes =
        static_cast<std::size_t>(bytesPerLine) * static_cast<std::size_t>(height);
    Buffer buffer = Take(bytes);
    if (!buffer.data)
        return {};
    // GiveBack deletes this record. A failed allocation gives null here, so the pixels can still
    // be freed.
    auto* owner = new (std::nothrow) Buffer(buffer);
    if (!owner) {
        std::free(buffer.data);
        return {};
    }
    return QImage(static_cast<uchar*>(buffer.data), width, height, bytesPerLine, format, GiveBack,
                  owner);
}

// Buffers still used by images are untouched and reach the slot later through GiveBack.
void ReleaseRecycledPixels() {
    Buffer previous;
    {
        const std::lock_guard lock(keptLock);
        previous = kept;
        kept = {};
    }
    Free(previous);
}

std::size_t RecycledPixelBytes() {
    const std::lock_guard lock(keptLock);
    return kept.capacity;
}

} // namespace quillmere
