/*
 * Builds and splits 32-bit words byte by byte with shifts, so the result depends on neither the
 * byte order nor the alignment rules of the machine.
 */
#include "data/LittleEndian.h"

namespace quillmere {

std::uint32_t ReadLittleEndian32(std::span<const std::uint8_t> bytes, std::size_t offset) {
    std::uint32_t word = 0;
    // Testing `offset` first keeps the subtraction from wrapping.
    for (std::size_t i = 0; i < 4 && offset < bytes.size() && i < bytes.size() - offset; ++i)
        word |= static_cast<std::uint32_t>(bytes[offset + i]) << (8 * i);
    return word;
}

void AppendLittleEndian32(std::vector<std::uint8_t>& out, std::uint32_t word) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(word >> shift));
}

} // namespace quillmere
