#pragma once
// One library image: its compressed JPEG bytes and the facts of its header, with the pixels decoded
// on first use and kept. The pixels kept may be only a part of the picture, or the whole picture
// reduced, when they were decoded elsewhere for a view that shows no more (BitmapPlace).
#include <QImage>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "toolkit/jpeg/JpegDecoder.h"

namespace quillmere {

// Where a bitmap's pixels lie in its picture: its top-left pixel is the picture's pixel (left, top)
// at full size, and each of its pixels stands for denominator x denominator pixels of the picture
// (1: one to one). A bitmap of the whole picture at full size has the default place.
struct BitmapPlace {
    int left = 0;
    int top = 0;
    int denominator = 1;
    bool operator==(const BitmapPlace&) const = default;
};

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

    // The picture's size at full size (the header's), whatever part of it the bitmap holds.
    int Width() const { return header.width; }
    int Height() const { return header.height; }
    bool IsGreyscale() const { return header.greyscale; }
    bool IsProgressive() const { return header.progressive; }
    std::span<const std::uint8_t> Bytes() const;

    // The decoded pixels kept: those adopted (a part or a reduction of the picture, see Place), or
    // else DecodeJpeg(Bytes(), paletteOutput) of the whole picture on the first call; kept for
    // the object's life and returned by later calls whatever they pass. Throws
    // ToolkitError("JPEG error #N") when decoding fails (42 for an empty entry); a later call tries
    // again. Callers pass ImageLibrary.lowColourScreen.
    const QImage& Bitmap(bool paletteOutput) const;
    bool HasBitmap() const { return !bitmap.isNull(); }
    // The kept bitmap's size in its own pixels; empty when there is none.
    QSize BitmapSize() const { return bitmap.size(); }
    // Keeps `decoded`, lying at `place` in the picture, as the decoded pixels, when there are none
    // yet and it is not null. Its pixels must be those that Bitmap(paletteOutput) would decode
    // from Bytes() now at that place (with the paletteOutput that callers of Bitmap pass), decoded
    // elsewhere ahead of time: the same rectangle of the whole decode (DecodeJpegRegion) or the
    // whole picture reduced by `place.denominator` (DecodeJpegReduced, at the origin).
    void AdoptBitmap(QImage decoded, BitmapPlace place = {});
    // Where the kept bitmap lies in the picture; the default place when there is none.
    BitmapPlace Place() const { return place; }
    // The kept bitmap holds the whole picture (at full size or reduced).
    bool BitmapIsWhole() const;

    // Copies share the compressed bytes and the bitmap kept at the time of copying; a copy made
    // before decoding decodes on its own when first used.

private:
    std::shared_ptr<const std::vector<std::uint8_t>> file;
    std::size_t offset = 0;
    std::size_t length = 0;
    JpegHeader header;
    mutable QImage bitmap;
    BitmapPlace place;
};

} // namespace quillmere
