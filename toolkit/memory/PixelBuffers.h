#pragma once
// Pixel memory for decoded pictures that is handed back and used again.
//
// The slideshow decodes one large picture per tick and releases the previous one just before.
// Fresh memory of that size comes from the kernel page by page (tens of thousands of page faults
// and zero-fills for a 12-megapixel picture); memory that was just released is already resident.
// So the buffer of the last released image is kept for the next one. Safe from any thread: the
// slideshow decodes the next picture on a worker while the UI thread releases the previous one.
#include <QImage>

namespace quillmere {

// An image of the given size and format whose scanlines live in a recycled buffer when one large
// enough was released last, else in new memory. Uninitialised pixels; null when out of memory.
// The image may be copied and outlive anything; when its last copy goes, its buffer becomes the
// one kept for reuse (the buffer kept before it is freed).
QImage MakeRecyclableImage(int width, int height, QImage::Format format);

// Frees the kept buffer, if any.
void ReleaseRecycledPixels();

// Bytes held by the kept buffer (0 when none).
std::size_t RecycledPixelBytes();

} // namespace quillmere
