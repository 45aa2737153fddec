/*
 * Scales images by area averaging, choosing the path by pixel format: grey stays at one channel,
 * everything else is averaged as three-channel colour, and indexed images are mapped back to a
 * palette afterwards. The JPEG entry first picks a reduced decode from the header's size, then
 * hands the decoded image to the same path.
 */
#include "dialog/Thumbnail.h"

#include "dialog/AreaAverage.h"
#include "dialog/HalftonePalette.h"
#include "dialog/ReducedDecode.h"
#include "toolkit/jpeg/JpegDecoder.h"

#include <QList>
#include <span>

namespace quillmere {

namespace {

std::span<const std::uint8_t> Pixels(const QImage& image) {
    return {image.constBits(), static_cast<std::size_t>(image.sizeInBytes())};
}

std::span<std::uint8_t> Pixels(QImage& image) {
    return {image.bits(), static_cast<std::size_t>(image.sizeInBytes())};
}

// The row stride is passed along with the width because QImage pads each row to a multiple of four
// bytes: 5 RGB pixels take 15 bytes but a 16-byte row.
PixelBufferLayout RectOf(const QImage& image) {
    return {image.width(), image.height(), static_cast<std::size_t>(image.bytesPerLine())};
}

QImage Stretch(const QImage& source, int width, int height, int channels) {
    QImage result(width, height, source.format());
    AreaAverageResample(Pixels(source), RectOf(source), Pixels(result), RectOf(result), channels);
    return result;
}

// Expects Format_RGB888, three bytes per pixel. The colour table keeps the palette's order, so the
// index found for a pixel is also its table entry.
QImage ToHalftoneIndexed(const QImage& colour) {
    QImage indexed(colour.size(), QImage::Format_Indexed8);
    const auto& palette = HalftonePalette();
    indexed.setColorTable(QList<QRgb>(palette.begin(), palette.end()));
    for (int y = 0; y < colour.height(); ++y) {
        const uchar* in = colour.constScanLine(y);
        uchar* out = indexed.scanLine(y);
        for (int x = 0; x < colour.width(); ++x) {
            const uchar* pixel = in + std::ptrdiff_t{3} * x;
            out[x] = NearestHalftoneIndex(pixel[0], pixel[1], pixel[2]);
        }
    }
    return indexed;
}

} // namespace

QImage MakeThumbnail(const QImage& source, int width, int height) {
    if (source.isNull() || width <= 0 || height <= 0)
        return {};
    switch (source.format()) {
    case QImage::Format_RGB888:
        return Stretch(source, width, height, 3);
    case QImage::Format_Grayscale8:
        return Stretch(source, width, height, 1);
    case QImage::Format_Indexed8:
        // Palette indices are not amounts of colour, so averaging them would give unrelated
        // entries; the colours are averaged first and matched to the palette last.
        return ToHalftoneIndexed(
            Stretch(source.convertToFormat(QImage::Format_RGB888), width, height, 3));
    default:
        return Stretch(source.convertToFormat(QImage::Format_RGB888), width, height, 3);
    }
}

QImage MakeJpegThumbnail(std::span<const std::uint8_t> jpeg, int imageWidth, int imageHeight,
                         int width, int height, bool paletteOutput,
                         const std::atomic<bool>* cancel) {
    if (width <= 0 || height <= 0)
        return {};
    const int denominator = ReducedDecodeDenominator(imageWidth, imageHeight, width, height);
    // The reduced image need not have the requested size; this stretch brings it to exactly width
    // x height.
    return MakeThumbnail(DecodeJpegReduced(jpeg, paletteOutput, denominator, cancel), width,
                         height);
}

} // namespace quillmere
