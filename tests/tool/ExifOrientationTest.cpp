/*
 * Checks ReadExifOrientation on tiny JPEG byte streams assembled in memory, so no image files are
 * needed. WithExif builds a stream from a byte order, tag, type and value; the first test runs the
 * orientations 1 to 8 through it in both orders. The second alters its output or supplies raw
 * bytes, and expects the upright value 1 for each case in its table.
 */
#include "tools/ExifOrientation.h"

#include <gtest/gtest.h>

#include <vector>

using namespace quillmere;

namespace {

using Bytes = std::vector<std::uint8_t>;

// SOI, an APP1 "Exif" segment whose IFD0 holds `tag` = `value` of `type`, then a DQT and SOS.
Bytes WithExif(bool bigEndian, std::uint16_t tag, std::uint16_t type, std::uint16_t value) {
    // Both helpers follow the chosen byte order: 0x0112 is stored as 01 12 for MM and 12 01 for
    // II.
    const auto u16 = [&](Bytes& b, std::uint16_t v) {
        if (bigEndian)
            b.insert(b.end(), {std::uint8_t(v >> 8), std::uint8_t(v)});
        else
            b.insert(b.end(), {std::uint8_t(v), std::uint8_t(v >> 8)});
    };
    const auto u32 = [&](Bytes& b, std::uint32_t v) {
        if (bigEndian) {
            u16(b, std::uint16_t(v >> 16));
            u16(b, std::uint16_t(v));
        } else {
            u16(b, std::uint16_t(v));
            u16(b, std::uint16_t(v >> 16));
        }
    };
    Bytes tiff = bigEndian ? Bytes{'M', 'M'} : Bytes{'I', 'I'};
    u16(tiff, 42);
    // The offset counts from the byte-order mark, so 8 places IFD0 directly after this header.
    u32(tiff, 8);
    u16(tiff, 1);
    u16(tiff, tag);
    u16(tiff, type);
    u32(tiff, 1);
    u16(tiff, value);
    // A 16-bit value fills only the first half of the entry's four-byte value field; these zeros
    // fill the rest.
    u16(tiff, 0);
    u32(tiff, 0);
    Bytes segment{'E', 'x', 'i', 'f', 0, 0};
    segment.insert(segment.end(), tiff.begin(), tiff.end());
    // A segment's length counts its own two bytes, here 32 + 2 = 34, and is big-endian even when
    // the TIFF part is not.
    const std::size_t length = segment.size() + 2;
    Bytes jpeg{0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 'J', 'F'}; // a short APP0 before it
    jpeg.insert(jpeg.end(), {0xFF, 0xE1, std::uint8_t(length >> 8), std::uint8_t(length)});
    jpeg.insert(jpeg.end(), segment.begin(), segment.end());
    jpeg.insert(jpeg.end(), {0xFF, 0xDA, 0x00, 0x02, 0xFF, 0xD9});
    return jpeg;
}

TEST(ExifOrientation, ReadsTheTagInEitherByteOrder) {
    for (const bool big : {false, true})
        for (std::uint16_t value = 1; value <= 8; ++value)
            EXPECT_EQ(ReadExifOrientation(WithExif(big, 0x0112, 3, value)), value)
                << (big ? "MM " : "II ") << value;
}

TEST(ExifOrientation, AnythingElseMeansUpright) {
    auto truncated = WithExif(true, 0x0112, 3, 6);
    // The TIFF part starts at byte 18, so 30 bytes end just after the tag number, while the APP1
    // length still promises 34.
    truncated.resize(30);
    auto badLength = WithExif(false, 0x0112, 3, 6);
    badLength[12] = 0xFF; // APP1 length far past the end
    const struct {
        const char* name;
        Bytes jpeg;
    } cases[] = {
        {"no EXIF", {0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x02}},
        {"other tag", WithExif(false, 0x0110, 3, 6)},
        {"wrong type", WithExif(false, 0x0112, 4, 6)},
        {"value 0", WithExif(false, 0x0112, 3, 0)},
        {"value 9", WithExif(true, 0x0112, 3, 9)},
        {"truncated", truncated},
        {"length past end", badLength},
        {"not a JPEG", {'P', 'N', 'G', 0}},
        {"empty", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadExifOrientation(c.jpeg), 1) << c.name;
}

} // namespace
