/*
 * Tells a file's format by comparing its first bytes with known signatures, and gives each format
 * a display name. FileKindOf tries the signatures in turn and returns at the first match; the two
 * prefix helpers compare at a given offset and answer false when too few bytes are there, so short
 * input falls through to Unknown.
 */
#include "library/FileKind.h"

#include <algorithm>
#include <initializer_list>

namespace quillmere {

namespace {

bool StartsWith(std::span<const std::uint8_t> bytes, std::size_t at,
                std::initializer_list<std::uint8_t> signature) {
    // The size test must come first: it keeps the iterator at + signature.size() within the span.
    return bytes.size() >= at + signature.size() &&
           std::equal(signature.begin(), signature.end(), bytes.begin() + static_cast<long>(at));
}

bool StartsWithText(std::span<const std::uint8_t> bytes, std::size_t at, std::string_view text) {
    return bytes.size() >= at + text.size() &&
           std::equal(text.begin(), text.end(), bytes.begin() + static_cast<long>(at),
                      [](char c, std::uint8_t b) { return static_cast<std::uint8_t>(c) == b; });
}

// An ISO base media file ("....ftyp") whose brand is one of HEIF's.
bool IsHeif(std::span<const std::uint8_t> bytes) {
    if (!StartsWithText(bytes, 4, "ftyp"))
        return false;
    // Only the four bytes at offset 8 are compared, so a file listing one of these brands further
    // on does not match.
    for (const std::string_view brand :
         {"heic", "heix", "hevc", "heim", "heis", "mif1", "msf1", "avif"})
        if (StartsWithText(bytes, 8, brand))
            return true;
    return false;
}

} // namespace

FileKind FileKindOf(std::span<const std::uint8_t> first) {
    if (first.empty())
        return FileKind::Empty;
    if (StartsWith(first, 0, {0xFF, 0xD8, 0xFF}))
        return FileKind::Jpeg;
    if (StartsWith(first, 0, {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}))
        return FileKind::Png;
    if (StartsWithText(first, 0, "GIF87a") || StartsWithText(first, 0, "GIF89a"))
        return FileKind::Gif;
    // Two letters alone could begin ordinary text, so the 14 bytes of a BMP file header must be
    // present too; a caller passing fewer gets Unknown.
    if (StartsWithText(first, 0, "BM") && first.size() >= 14)
        return FileKind::Bmp;
    if (StartsWith(first, 0, {'I', 'I', 42, 0}) || StartsWith(first, 0, {'M', 'M', 0, 42}))
        return FileKind::Tiff;
    // Bytes 4 to 7 hold the RIFF size, which varies, so they are skipped.
    if (StartsWithText(first, 0, "RIFF") && StartsWithText(first, 8, "WEBP"))
        return FileKind::WebP;
    if (IsHeif(first))
        return FileKind::Heif;
    return FileKind::Unknown;
}

std::string_view FileKindName(FileKind kind) {
    switch (kind) {
    case FileKind::Jpeg:
        return "JPEG";
    case FileKind::Png:
        return "PNG";
    case FileKind::Gif:
        return "GIF";
    case FileKind::Bmp:
        return "BMP";
    case FileKind::Tiff:
        return "TIFF";
    case FileKind::WebP:
        return "WebP";
    case FileKind::Heif:
        return "HEIC";
    case FileKind::Empty:
        return "empty";
    case FileKind::Unknown:
        // Leaves the switch for the shared return, which also serves a value outside the
        // enumeration.
        break;
    }
    return "unknown";
}

} // namespace quillmere
