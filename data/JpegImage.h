#pragma once
// One library image: its compressed JPEG bytes and the facts of its header, with the pixels decoded
// on first use and kept.
#include <QImage>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "toolkit/JpegDecoder.h"

namespace quillmere {

class JpegImage {
public:
    // An empty image: no bytes, 0x0, no header.
    JpegImage() = default;

    // The image of `length` bytes at `offset` in `file`, which the image shares (no copy is made).
    // Reads the header at once unless the entry is empty (then 0x0 and no header read). Throws
    // ToolkitError("JPEG error #N") when the header cannot be read (53: no start-of-image marker).
    // The range must lie inside `file`.
    JpegImage(std::shared_ptr<const std::vector<std::uint8_t>> file, std::size_t offset,
              std::size_t length);

    // The header's values until the pixels are decoded, then the decoded bitmap's (the same).
    int Width() const;
    int Height() const;
    bool IsGreyscale() const { return header.greyscale; }
    bool IsProgressive() const { return header.progressive; }
    std::span<const std::uint8_t> Bytes() const;

    // The decoded pixels: DecodeJpeg(Bytes(), paletteOutput) on the first call, kept for the
    // object's life and returned by later calls whatever they pass. Throws
    // ToolkitError("JPEG error #N") when decoding fails (42 for an empty entry); a later call tries
    // again. Callers pass ImageLibrary.lowColourScreen.
    const QImage& Bitmap(bool paletteOutput) const;
    bool HasBitmap() const { return !bitmap.isNull(); }
    // Keeps `decoded` as the decoded pixels, when there are none yet and it is not null. It must be
    // what Bitmap(paletteOutput) would decode from Bytes() now, with the paletteOutput that callers
    // of Bitmap pass (the same decoder, the same output), decoded elsewhere ahead of time.
    void AdoptBitmap(QImage decoded);

    // Copies share the compressed bytes and the bitmap kept at the time of copying; a copy made
    // before decoding decodes on its own when first used.

private:
    std::shared_ptr<const std::vector<std::uint8_t>> file;
    std::size_t offset = 0;
    std::size_t length = 0;
    JpegHeader header;
    mutable QImage bitmap;
};

} // namespace quillmere
