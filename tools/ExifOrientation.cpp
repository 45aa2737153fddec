/*
 * Walks a JPEG's marker segments up to the image data; in the first Exif segment it follows the
 * TIFF header to the first directory and looks there for the orientation entry. Lengths and
 * offsets taken from the stream are checked against the bytes at hand before use, and whatever
 * does not fit gives 1, upright.
 */
#include "tools/ExifOrientation.h"

#include <cstddef>
#include <optional>

namespace quillmere {

namespace {

constexpr std::uint16_t kOrientationTag = 0x0112;
constexpr std::uint16_t kShortType = 3;

class TiffReader {
public:
    TiffReader(std::span<const std::uint8_t> tiff, bool bigEndian) : data(tiff), big(bigEndian) {}

    // Reads up to 4 bytes as a number in the file's byte order: 01 12 gives 0x0112 when `big`,
    // else 0x1201. The size is compared with what is left after `offset`, because a sum of the two
    // could overflow.
    std::optional<std::uint32_t> Read(std::size_t offset, int size) const {
        if (offset > data.size() || static_cast<std::size_t>(size) > data.size() - offset)
            return std::nullopt;
        std::uint32_t value = 0;
        for (int i = 0; i < size; ++i) {
            const std::uint32_t byte = data[offset + static_cast<std::size_t>(i)];
            value |= big ? byte << (8 * (size - 1 - i)) : byte << (8 * i);
        }
        return value;
    }

private:
    std::span<const std::uint8_t> data;
    bool big;
};

int OrientationFromTiff(std::span<const std::uint8_t> tiff) {
    if (tiff.size() < 8)
        return 1;
    bool big = false;
    if (tiff[0] == 'M' && tiff[1] == 'M')
        big = true;
    else if (!(tiff[0] == 'I' && tiff[1] == 'I'))
        return 1;
    const TiffReader reader(tiff, big);
    if (reader.Read(2, 2) != 42u)
        return 1;
    const auto ifd = reader.Read(4, 4);
    if (!ifd)
        return 1;
    const auto count = reader.Read(*ifd, 2);
    if (!count)
        return 1;
    // The count has 16 bits, which bounds the loop; entries past the end read as nothing and are
    // passed over.
    for (std::uint32_t i = 0; i < *count; ++i) {
        // The directory is a 2-byte count, then 12-byte entries: with `ifd` at 8, entry 1 starts
        // at 8 + 2 + 12 = 22.
        const std::size_t entry = std::size_t{*ifd} + 2 + 12 * std::size_t{i};
        if (reader.Read(entry, 2) != kOrientationTag)
            continue;
        if (reader.Read(entry + 2, 2) != kShortType)
            return 1;
        // A short value sits at the start of the 4-byte value field in either byte order, so two
        // bytes are read.
        const auto value = reader.Read(entry + 8, 2);
        return value && *value >= 1 && *value <= 8 ? static_cast<int>(*value) : 1;
    }
    return 1;
}

bool IsExifSegment(std::span<const std::uint8_t> segment) {
    static constexpr std::uint8_t kExif[] = {'E', 'x', 'i', 'f', 0, 0};
    if (segment.size() < sizeof kExif)
        return false;
    for (std::size_t i = 0; i < sizeof kExif; ++i)
        if (segment[i] != kExif[i])
            return false;
    return true;
}

} // namespace

int ReadExifOrientation(std::span<const std::uint8_t> jpeg) {
    if (jpeg.size() < 4 || jpeg[0] != 0xFF || jpeg[1] != 0xD8)
        return 1;
    std::size_t pos = 2;
    while (pos + 4 <= jpeg.size()) {
        if (jpeg[pos] != 0xFF)
            return 1;
        const std::uint8_t marker = jpeg[pos + 1];
        if (marker == 0xFF) { // fill byte
            ++pos;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9) // image data or end: no more metadata
            return 1;
        // These markers stand alone: no length follows them to skip by.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            pos += 2;
            continue;
        }
        const std::size_t length = std::size_t{jpeg[pos + 2]} << 8 | jpeg[pos + 3];
        // The length counts its own two bytes but not the marker's two, hence the 2 taken off here
        // and added on when stepping.
        if (length < 2 || length > jpeg.size() - pos - 2)
            return 1;
        const auto segment = jpeg.subspan(pos + 4, length - 2);
        if (marker == 0xE1 && IsExifSegment(segment))
            return OrientationFromTiff(segment.subspan(6));
        pos += 2 + length;
    }
    return 1;
}

} // namespace quillmere
