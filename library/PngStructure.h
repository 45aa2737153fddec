#pragma once
// Whether a PNG file is whole, told from its chunks before libpng reads it: libpng prints its
// errors to the terminal itself, so a cut or corrupt file is found here first and named. Pure
// logic: no toolkit, no OS.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace quillmere {

// Why the PNG file `bytes` is damaged ("ends inside its IDAT chunk (cut short)", "its IDAT chunk
// fails its checksum (corrupt data)", "ends before its IEND chunk (cut short)"), or nothing when
// every chunk up to IEND is whole and matches its CRC. Never reads outside `bytes`.
std::optional<std::string> PngDamage(std::span<const std::uint8_t> bytes);

} // namespace quillmere
