/*
 * Finds the EXIF orientation in a PNG or WebP file held in memory. ContainerExifOrientation picks
 * the container by its signature, a chunk walker steps from header to header until it meets the
 * EXIF chunk, and TiffOrientation reads the tag from that payload. Lengths and offsets taken from
 * the file are checked against the span before they are used, and 0 stands for absent and
 * malformed alike.
 */
#include "library/ExifOrientation.h"

#include <algorithm>
#include <string_view>

namespace quillmere {

namespace {

constexpr std::uint16_t kOrientationTag = 0x0112;
constexpr std::uint16_t kShortType = 3;

std::uint32_t BigEndian32(std::span<const std::uint8_t> b) {
    return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) |
           b[3];
}

std::uint32_t LittleEndian32(std::span<const std::uint8_t> b) {
    return (std::uint32_t{b[3]} << 24) | (std::uint32_t{b[2]} << 16) | (std::uint32_t{b[1]} << 8) |
           b[0];
}

bool StartsWith(std::span<const std::uint8_t> bytes, std::string_view text) {
    return bytes.size() >= text.size() &&
           std::equal(text.begin(), text.end(), bytes.begin(),
                      [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

int PngOrientation(std::span<const std::uint8_t> bytes) {
    std::size_t at = 8; // after the signature
    while (at + 12 <= bytes.size()) {
        const std::uint32_t length = BigEndian32(bytes.subspan(at, 4));
        const auto type = bytes.subspan(at + 4, 4);
        // Subtracting on the right keeps a length near 2^32 from overflowing a sum; the loop
        // condition guarantees that at + 12 fits.
        if (length > bytes.size() - at - 12)
            return 0;
        if (StartsWith(type, "eXIf"))
            return TiffOrientation(bytes.subspan(at + 8, length));
        if (StartsWith(type, "IDAT") || StartsWith(type, "IEND"))
            return 0;
        // Length, type and checksum take 12 bytes around the data, so a 13-byte chunk at 8 puts
        // the next one at 33.
        at += 12 + std::size_t{length};
    }
    return 0;
}

int WebPOrientation(std::span<const std::uint8_t> bytes) {
    std::size_t at = 12; // after "RIFF", the size and "WEBP"
    while (at + 8 <= bytes.size()) {
        const std::uint32_t length = LittleEndian32(bytes.subspan(at + 4, 4));
        if (length > bytes.size() - at - 8)
            return 0;
        if (StartsWith(bytes.subspan(at, 4), "EXIF"))
            return TiffOrientation(bytes.subspan(at + 8, length));
        // With a length of 5 the step is 8 + 5 + 1 = 14.
        at += 8 + std::size_t{length} + (length & 1); // chunks are padded to even lengths
    }
    return 0;
}

} // namespace

int TiffOrientation(std::span<const std::uint8_t> exif) {
    // The explicit 6 keeps the two zero bytes, at which a plain literal would end. The prefix has
    // to go because the offsets inside count from the byte-order mark.
    if (StartsWith(exif, std::string_view("Exif\0\0", 6)))
        exif = exif.subspan(6);
    if (exif.size() < 8)
        return 0;
    const bool big = StartsWith(exif, std::string_view("MM\0*", 4));
    if (!big && !StartsWith(exif, std::string_view("II*\0", 4)))
        return 0;
    const auto read16 = [&](std::size_t at) {
        return big ? static_cast<std::uint16_t>((exif[at] << 8) | exif[at + 1])
                   : static_cast<std::uint16_t>((exif[at + 1] << 8) | exif[at]);
    };
    const auto read32 = [&](std::size_t at) {
        return big ? BigEndian32(exif.subspan(at, 4)) : LittleEndian32(exif.subspan(at, 4));
    };
    const std::uint32_t directory = read32(4);
    // The size is at least 8 here, so the subtraction cannot wrap, and the two-byte entry count
    // lies inside the block.
    if (directory > exif.size() - 2)
        return 0;
    const std::size_t count = read16(directory);
    for (std::size_t i = 0; i < count; ++i) {
        // Entries are 12 bytes each after the count: with the directory at 8, entry 1 starts at 22
        // and needs 34 bytes.
        const std::size_t entry = directory + 2 + 12 * i;
        if (entry + 12 > exif.size())
            return 0;
        if (read16(entry) != kOrientationTag)
            continue;
        if (read16(entry + 2) != kShortType)
            return 0;
        // A short fills the first two of the four value bytes in either byte order, so read16 at
        // offset 8 serves both.
        const int value = read16(entry + 8);
        return value >= 1 && value <= 8 ? value : 0;
    }
    return 0;
}

int ContainerExifOrientation(std::span<const std::uint8_t> bytes) {
    if (StartsWith(bytes, "\x89PNG\r\n\x1a\n"))
        return PngOrientation(bytes);
    if (StartsWith(bytes, "RIFF") && bytes.size() >= 12 && StartsWith(bytes.subspan(8), "WEBP"))
        return WebPOrientation(bytes);
    return 0;
}

} // namespace quillmere
