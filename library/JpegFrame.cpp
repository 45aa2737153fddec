#include "library/JpegFrame.h"

#include <cstddef>

namespace quillmere {

namespace {

bool IsStartOfFrame(std::uint8_t marker) {
    // C0 to CF, less DHT (C4), JPG (C8) and DAC (CC).
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

} // namespace

int JpegComponentCount(std::span<const std::uint8_t> jpeg) {
    if (jpeg.size() < 4 || jpeg[0] != 0xFF || jpeg[1] != 0xD8)
        return 0;
    std::size_t pos = 2;
    while (pos + 4 <= jpeg.size()) {
        if (jpeg[pos] != 0xFF)
            return 0;
        const std::uint8_t marker = jpeg[pos + 1];
        if (marker == 0xFF) { // fill byte
            ++pos;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9) // image data or end: no frame before them
            return 0;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            pos += 2;
            continue;
        }
        const std::size_t length = std::size_t{jpeg[pos + 2]} << 8 | jpeg[pos + 3];
        if (length < 2 || length > jpeg.size() - pos - 2)
            return 0;
        // Precision (1 byte), height (2), width (2), then the component count.
        if (IsStartOfFrame(marker))
            return length >= 8 ? jpeg[pos + 4 + 5] : 0;
        pos += 2 + length;
    }
    return 0;
}

} // namespace quillmere
