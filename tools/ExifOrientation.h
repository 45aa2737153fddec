#pragma once
// The EXIF orientation tag of a JPEG stream. Pure logic: no toolkit, no OS.
#include <cstdint>
#include <span>

namespace quillmere {

// The orientation (1 to 8, as EXIF numbers them) from the first APP1 "Exif" segment's IFD0, or 1
// when the stream carries none, carries an invalid value, or is malformed. Never reads outside
// `jpeg`.
int ReadExifOrientation(std::span<const std::uint8_t> jpeg);

} // namespace quillmere
