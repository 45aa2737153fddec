#pragma once
// What a file holds, told from its first bytes before any decoding. Pure logic: no toolkit, no OS.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace quillmere {

enum class FileKind { Jpeg, Png, Gif, Bmp, Tiff, WebP, Heif, Empty, Unknown };

// How many first bytes FileKindOf looks at (fewer are fine: the file is then shorter).
inline constexpr std::size_t kFileKindBytes = 16;

// The kind whose signature `first` (a file's first bytes) begins with; Empty for no bytes.
FileKind FileKindOf(std::span<const std::uint8_t> first);

// "JPEG", "PNG", "GIF", "BMP", "TIFF", "WebP", "HEIC" for the picture kinds.
std::string_view FileKindName(FileKind kind);

} // namespace quillmere
