#pragma once
// 32-bit little-endian words without alignment: the integer encoding of the image library and the
// settings file. Pure logic: no toolkit, no OS.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace quillmere {

// The word whose lowest byte is bytes[offset]. Never reads outside `bytes`: bytes past its end
// read as 0, so a word cut off by the end keeps the bytes that are there in its low-order
// positions, and an offset at or past the end gives 0.
std::uint32_t ReadLittleEndian32(std::span<const std::uint8_t> bytes, std::size_t offset);

// Appends the four bytes of `word`, lowest first.
void AppendLittleEndian32(std::vector<std::uint8_t>& out, std::uint32_t word);

} // namespace quillmere
