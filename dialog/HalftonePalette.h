#pragma once
// The general-purpose palette of 8-bit thumbnails: a 6 x 6 x 6 colour cube followed by the 40
// grey levels of a 46-step grey ramp that the cube does not already hold. Pure logic.
#include <array>
#include <cstdint>

namespace quillmere {

// 256 entries as 0xAARRGGBB with alpha 0xFF: indices 0..215 are the cube (red slowest, each
// channel 0, 51, ..., 255), 216..255 the extra greys in rising order.
const std::array<std::uint32_t, 256>& HalftonePalette();

// The index of the entry nearest to (red, green, blue) by squared distance.
std::uint8_t NearestHalftoneIndex(std::uint8_t red, std::uint8_t green, std::uint8_t blue);

} // namespace quillmere
