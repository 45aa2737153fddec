/*
 * Walks the chunks of a PNG held in memory and returns the first damage met as words for a
 * message, or nothing once an intact IEND is reached. Each chunk is measured, then checksummed,
 * and only then acted on; bytes after IEND are not looked at.
 */
#include "library/PngStructure.h"

#include <array>

namespace quillmere {

namespace {

constexpr std::size_t kSignatureBytes = 8;

// The CRC-32 of PNG chunks (the polynomial of ISO 3309), over the type and data.
std::uint32_t Crc32(std::span<const std::uint8_t> bytes) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> entries{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            entries[n] = c;
        }
        return entries;
    }();
    std::uint32_t crc = 0xffffffffu;
    for (const std::uint8_t byte : bytes)
        crc = table[(crc ^ byte) & 0xff] ^ (crc >> 8);
    return crc ^ 0xffffffffu;
}

std::uint32_t Read32(std::span<const std::uint8_t> b) {
    return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) |
           b[3];
}

// The chunk type as text, its bytes kept only when they are letters as the format requires.
std::string TypeText(std::span<const std::uint8_t> type) {
    std::string text;
    for (const std::uint8_t c : type)
        text += (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ? static_cast<char>(c) : '?';
    return text;
}

} // namespace

std::optional<std::string> PngDamage(std::span<const std::uint8_t> bytes) {
    std::size_t at = kSignatureBytes;
    while (at + 8 <= bytes.size()) {
        const std::uint32_t length = Read32(bytes.subspan(at, 4));
        const std::string type = TypeText(bytes.subspan(at + 4, 4));
        // The fixed fields take 12 bytes: length, type and CRC of 4 each. Testing them first keeps
        // the subtraction from wrapping below zero, and subtracting instead of adding `length`
        // keeps a huge length from overflowing the sum.
        if (at + 12 > bytes.size() || length > bytes.size() - at - 12)
            return "ends inside its " + type + " chunk (cut short)";
        const auto covered = bytes.subspan(at + 4, 4 + std::size_t{length});
        if (Crc32(covered) != Read32(bytes.subspan(at + 8 + length, 4)))
            return "its " + type + " chunk fails its checksum (corrupt data)";
        if (type == "IEND")
            return std::nullopt;
        // A chunk at 8 with 13 data bytes leads to the next one at 8 + 12 + 13 = 33.
        at += 12 + std::size_t{length};
    }
    return std::string("ends before its IEND chunk (cut short)");
}

} // namespace quillmere
