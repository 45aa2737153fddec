#pragma once
// The EXIF orientation that PNG and WebP files carry in a block of their own (PNG's eXIf chunk,
// WebP's EXIF chunk), which Qt's readers do not apply. Pure logic: no toolkit, no OS.
#include <cstdint>
#include <span>

namespace quillmere {

// The orientation tag (1 to 8) of the EXIF block of the PNG or WebP file `bytes`; 0 when the file
// is neither, has no such block, or the block is malformed or holds another value. Only the
// chunks before the image data count for PNG, as the format requires. Never reads outside `bytes`.
int ContainerExifOrientation(std::span<const std::uint8_t> bytes);

// The orientation tag (1 to 8) of a TIFF-structured EXIF block ("II*\0" or "MM\0*" first, an
// optional "Exif\0\0" before it), or 0.
int TiffOrientation(std::span<const std::uint8_t> exif);

} // namespace quillmere
