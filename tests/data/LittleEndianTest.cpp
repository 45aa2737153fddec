// The shared 32-bit little-endian words: byte order, the sign bit, and words cut off by the end of
// the bytes (the settings file reads a short file that way).
#include "data/LittleEndian.h"

#include <gtest/gtest.h>

#include <vector>

using namespace quillmere;

namespace {

TEST(LittleEndian, ReadsLowestByteFirstAndNeverPastTheEnd) {
    const std::vector<std::uint8_t> bytes{0x78, 0x56, 0x34, 0x12, 0x00, 0x00, 0x00, 0x80, 0xAB};
    struct Case {
        std::size_t offset;
        std::size_t size; // how much of `bytes` the reader sees
        std::uint32_t expected;
    };
    const Case cases[] = {
        {0, bytes.size(), 0x12345678u}, // whole word
        {4, bytes.size(), 0x80000000u}, // the sign bit is the last byte's top bit
        {1, bytes.size(), 0x00123456u}, // no alignment
        {5, bytes.size(), 0xAB800000u}, // ends at the last byte
        {0, 2, 0x00005678u},            // cut after two bytes: those stay low
        {6, bytes.size(), 0x00AB8000u}, // cut by the end of the bytes
        {7, bytes.size(), 0x0000AB80u},
        {9, bytes.size(), 0u},  // at the end
        {12, bytes.size(), 0u}, // past the end
        {0, 0, 0u},             // nothing to read
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadLittleEndian32(std::span(bytes).first(c.size), c.offset), c.expected)
            << "offset " << c.offset << ", " << c.size << " bytes";
}

TEST(LittleEndian, AppendWritesWhatReadReads) {
    std::vector<std::uint8_t> out{0xEE};
    AppendLittleEndian32(out, 0x80000001u);
    AppendLittleEndian32(out, 0x0A0B0C0Du);
    EXPECT_EQ(out, (std::vector<std::uint8_t>{0xEE, 0x01, 0, 0, 0x80, 0x0D, 0x0C, 0x0B, 0x0A}));
    EXPECT_EQ(ReadLittleEndian32(out, 1), 0x80000001u);
    EXPECT_EQ(ReadLittleEndian32(out, 5), 0x0A0B0C0Du);
}

} // namespace
