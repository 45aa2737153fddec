#pragma once
// The colour components a JPEG stream's frame declares. Pure logic: no toolkit, no OS.
#include <cstdint>
#include <span>

namespace quillmere {

// The component count of the first start-of-frame segment (1 grey, 3 colour, 4 CMYK or YCCK), or
// 0 when the stream has none before its image data or is malformed. Never reads outside `jpeg`.
int JpegComponentCount(std::span<const std::uint8_t> jpeg);

} // namespace quillmere
