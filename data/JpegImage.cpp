/*
 * Holds one picture's compressed bytes and keeps one decoded bitmap of them. Bitmap and
 * AdoptBitmap fill the same field, and only while it is null, so whichever succeeds first settles
 * what later calls see.
 */
#include "data/JpegImage.h"

namespace quillmere {

JpegImage::JpegImage(std::shared_ptr<const std::vector<std::uint8_t>> fileBytes,
                     std::size_t entryOffset, std::size_t entryLength)
    : file(std::move(fileBytes)), offset(entryOffset), length(entryLength) {
    if (length > 0)
        header = ReadJpegHeader(Bytes());
}

std::span<const std::uint8_t> JpegImage::Bytes() const {
    if (!file)
        return {};
    return std::span<const std::uint8_t>(*file).subspan(offset, length);
}

const QImage& JpegImage::Bitmap(bool paletteOutput) const {
    if (bitmap.isNull())
        bitmap = DecodeJpeg(Bytes(), paletteOutput);
    return bitmap;
}

void JpegImage::AdoptBitmap(QImage decoded, BitmapPlace decodedPlace) {
    // The place changes only together with the bitmap, so the two always describe the same pixels.
    if (bitmap.isNull() && !decoded.isNull()) {
        bitmap = std::move(decoded);
        place = decodedPlace;
    }
}

bool JpegImage::BitmapIsWhole() const {
    if (bitmap.isNull() || place.left != 0 || place.top != 0 || place.denominator < 1)
        return false;
    // DCT scaling rounds each side up.
    const int d = place.denominator;
    return bitmap.width() == (header.width + d - 1) / d &&
           bitmap.height() == (header.height + d - 1) / d;
}

} // namespace quillmere
