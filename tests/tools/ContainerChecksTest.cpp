/*
 * Builds small PNG and TIFF inputs in memory, then checks what the readers say of them whole,
 * altered and cut at many lengths. A picture encoded by Qt is the sound starting point; the chunk
 * helpers walk it from its signature and splice one extra chunk in, with a right or a zero
 * checksum. The TIFF helper makes the orientation block that goes either straight to the block
 * reader or into such a chunk. The expected results rest on exact byte counts, so a change to a
 * helper's layout also changes the cut lengths tested below.
 */
#include "library/ExifOrientation.h"
#include "library/PngStructure.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <cstdint>
#include <string>
#include <vector>

using namespace quillmere;

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes SmallPng() {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return Bytes(data.begin(), data.end());
}

// The shift picks the byte to write: 24, 16, 8, 0 for big-endian and 0, 8, 16, 24 for
// little-endian. The value 8 becomes 0 0 0 8 or 8 0 0 0.
void Append32(Bytes& bytes, std::uint32_t value, bool big) {
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<std::uint8_t>(value >> (big ? 24 - 8 * i : 8 * i)));
}

// A TIFF block with one IFD entry: `tag` of `type` holding `value`.
Bytes Tiff(bool big, std::uint16_t tag, std::uint16_t type, std::uint16_t value) {
    Bytes b = big ? Bytes{'M', 'M', 0, 42} : Bytes{'I', 'I', 42, 0};
    // The directory starts at offset 8, right behind this 8-byte header. With 2 bytes of entry
    // count, a 12-byte entry and a 4-byte end, the block is 26 bytes long.
    Append32(b, 8, big);
    const auto put16 = [&](std::uint16_t v) {
        b.push_back(static_cast<std::uint8_t>(big ? v >> 8 : v & 0xff));
        b.push_back(static_cast<std::uint8_t>(big ? v & 0xff : v >> 8));
    };
    put16(1);
    put16(tag);
    put16(type);
    Append32(b, 1, big);
    // A 16-bit value sits in the first two bytes of the four-byte value field in both byte orders,
    // so the padding comes after it.
    put16(value);
    put16(0);
    Append32(b, 0, big);
    return b;
}

std::size_t ChunkLength(const Bytes& png, std::size_t at) {
    // Widening to size_t before shifting keeps a high top byte from overflowing a signed int. The
    // caller must make sure four bytes are there from `at`.
    return (std::size_t{png[at]} << 24) | (std::size_t{png[at + 1]} << 16) |
           (std::size_t{png[at + 2]} << 8) | png[at + 3];
}

// The number of the chunk `type` in `png` (0: IHDR).
int ChunkIndex(const Bytes& png, const std::string& type) {
    // The first chunk follows the 8-byte signature. Each step adds 12 to the body length: 4 bytes
    // each of length, type and checksum. The loop condition keeps length and type readable.
    std::size_t at = 8;
    for (int i = 0; at + 8 <= png.size(); ++i, at += 12 + ChunkLength(png, at))
        if (std::string(png.begin() + static_cast<std::ptrdiff_t>(at) + 4,
                        png.begin() + static_cast<std::ptrdiff_t>(at) + 8) == type)
            return i;
    return -1;
}

// `png` with the chunk `type` holding `body` put in before its chunk number `index` (0: IHDR).
Bytes WithChunk(const Bytes& png, const std::string& type, const Bytes& body, int index,
                bool rightCrc = true) {
    // `index` must not exceed the number of chunks, as this walk has no end check. Index 1 gives
    // offset 8 + 25 = 33, just behind IHDR.
    std::size_t at = 8;
    for (int i = 0; i < index; ++i)
        at += 12 + ChunkLength(png, at);
    Bytes chunk;
    Append32(chunk, static_cast<std::uint32_t>(body.size()), true);
    chunk.insert(chunk.end(), type.begin(), type.end());
    chunk.insert(chunk.end(), body.begin(), body.end());
    // A wrong CRC is enough for the orientation cases: only PngDamage looks at it.
    std::uint32_t crc = 0;
    if (rightCrc) {
        crc = 0xffffffffu;
        // A PNG checksum covers the type and the body but not the length, so it starts at byte 4.
        for (std::size_t i = 4; i < chunk.size(); ++i) {
            crc ^= chunk[i];
            for (int k = 0; k < 8; ++k)
                crc = (crc & 1) ? 0xedb88320u ^ (crc >> 1) : crc >> 1;
        }
        crc ^= 0xffffffffu;
    }
    Append32(chunk, crc, true);
    Bytes result(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(at));
    result.insert(result.end(), chunk.begin(), chunk.end());
    result.insert(result.end(), png.begin() + static_cast<std::ptrdiff_t>(at), png.end());
    return result;
}

Bytes Concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(ContainerExif, ReadsTheOrientationOfTiffBlocks) {
    const Bytes exifPrefix{'E', 'x', 'i', 'f', 0, 0};
    const struct {
        Bytes block;
        int expected;
    } cases[] = {
        {Tiff(true, 0x0112, 3, 6), 6},
        {Tiff(false, 0x0112, 3, 8), 8},
        {Concat(exifPrefix, Tiff(true, 0x0112, 3, 3)), 3},
        {Tiff(true, 0x0112, 3, 9), 0},                 // no orientation
        {Tiff(true, 0x0112, 4, 6), 0},                 // the wrong type
        {Tiff(true, 0x0110, 3, 6), 0},                 // another tag
        {Bytes{'M', 'M', 0, 42, 0, 0, 0xff, 0xff}, 0}, // the directory beyond the block
        {Bytes{'X', 'X', 0, 42, 0, 0, 0, 8, 0, 0}, 0},
        {Bytes{}, 0},
    };
    // The cut blocks' results are not compared, as a cut may or may not still hold the value;
    // those calls only exercise the bounds checks.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(TiffOrientation(cases[i].block), cases[i].expected) << "case " << i;
        // Every cut of the block is read without reading outside it.
        for (std::size_t length = 0; length < cases[i].block.size(); ++length)
            TiffOrientation(std::span(cases[i].block).first(length));
    }
}

TEST(ContainerExif, FindsTheEXIfChunkOfAPngBeforeItsImageData) {
    const Bytes png = SmallPng();
    // The untagged picture gives 0, so the values below can only come from the added chunk.
    EXPECT_EQ(ContainerExifOrientation(png), 0);
    EXPECT_EQ(ContainerExifOrientation(WithChunk(png, "eXIf", Tiff(true, 0x0112, 3, 6), 1)), 6);
    EXPECT_EQ(ContainerExifOrientation(WithChunk(png, "eXIf", Tiff(false, 0x0112, 3, 5), 1)), 5);
    // After IDAT it does not count, as the format says.
    const int idat = ChunkIndex(png, "IDAT");
    // A missing IDAT would give -1, and idat + 1 would then put the chunk before IHDR instead of
    // behind the image data.
    ASSERT_GT(idat, 0);
    EXPECT_EQ(ContainerExifOrientation(WithChunk(png, "eXIf", Tiff(true, 0x0112, 3, 6), idat + 1)),
              0);
    // A JPEG or a file cut anywhere gives nothing, never a read outside it.
    const Bytes tagged = WithChunk(png, "eXIf", Tiff(true, 0x0112, 3, 7), 1);
    // The tag counts once its chunk is complete: 8 signature bytes, 25 of IHDR, 12 around the body
    // and 26 of TIFF block make 71. A cut at 70 gives 0, one at 71 gives 7.
    for (std::size_t length = 0; length < tagged.size(); ++length)
        EXPECT_EQ(ContainerExifOrientation(std::span(tagged).first(length)),
                  length >= 8 + 25 + 12 + 26 ? 7 : 0)
            << length;
}

TEST(PngStructure, TellsAWholeFileFromACutOrCorruptOne) {
    const Bytes png = SmallPng();
    EXPECT_EQ(PngDamage(png), std::nullopt);
    EXPECT_EQ(PngDamage(WithChunk(png, "tEXt", Bytes{'a', 0, 'b'}, 1)), std::nullopt);
    EXPECT_EQ(PngDamage(WithChunk(png, "tEXt", Bytes{'a', 0, 'b'}, 1, false)),
              "its tEXt chunk fails its checksum (corrupt data)");
    Bytes flipped = png;
    // The file ends with 12 bytes of IEND, and IDAT's own checksum takes the 4 before them, so 20
    // from the end is still in IDAT's data.
    flipped[flipped.size() - 20] ^= 0x40; // inside IDAT
    EXPECT_EQ(PngDamage(flipped), "its IDAT chunk fails its checksum (corrupt data)");
    // A cut at 33 leaves the signature and a whole IHDR, yet must count as damage because IEND is
    // missing. The text must also name a cut and not corrupt data.
    for (std::size_t length = 8; length < png.size(); ++length) {
        const auto damage = PngDamage(std::span(png).first(length));
        ASSERT_TRUE(damage.has_value()) << length;
        EXPECT_NE(damage->find("(cut short)"), std::string::npos) << length << ": " << *damage;
    }
}

} // namespace
