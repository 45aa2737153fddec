#include "data/JpegImage.h"

namespace quillmere {

JpegImage::JpegImage(std::shared_ptr<const std::vector<std::uint8_t>> fileBytes,
                     std::size_t entryOffset, std::size_t entryLength)
    : file(std::move(fileBytes)), offset(entryOffset), length(entryLength) {
    if (length > 0)
        header = ReadJpegHeader(Bytes());
}

int JpegImage::Width() const {
    return HasBitmap() ? bitmap.width() : header.width;
}

int JpegImage::Height() const {
    return HasBitmap() ? bitmap.height() : header.height;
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

void JpegImage::AdoptBitmap(QImage decoded) {
    if (bitmap.isNull())
        bitmap = std::move(decoded);
}

} // namespace quillmere
