/*
 * Turns a JPEG stream into one that stands upright and fits a box, and leaves a stream that needs
 * no change alone. FitJpeg reads the header and the EXIF orientation first, works out the upright
 * and the fitted size from them, and decodes the pixels only when the picture must be turned or
 * shrunk. They then go through ApplyOrientation, a smooth scaling and the encoder, in that order,
 * since the target size is measured on the upright picture.
 */
#include "tools/FitImage.h"

#include "toolkit/JpegDecoder.h"
#include "toolkit/JpegEncoder.h"
#include "tools/ExifOrientation.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace quillmere {

namespace {

std::optional<int> ParseSide(std::string_view text) {
    int value = 0;
    // from_chars stops at the first character that is no digit, so its end is checked as well:
    // "1080x2" stops at the x and is refused. Empty text and a number too large for an int come
    // back as errors.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < 1 ||
        value > kMaxJpegSide)
        return std::nullopt;
    return value;
}

bool SwapsSides(int orientation) {
    return orientation >= 5 && orientation <= 8;
}

// Where output pixel (x, y) of the upright picture comes from in the stored w x h picture.
QPoint SourceOf(int orientation, int x, int y, int w, int h) {
    // Maps backwards, from output to source, so no output pixel is left unset. With orientation 6
    // and a stored 4 x 3 picture, output (0, 0) comes from (0, 2), the stored bottom left corner:
    // a quarter turn clockwise.
    switch (orientation) {
    case 2:
        return {w - 1 - x, y};
    case 3:
        return {w - 1 - x, h - 1 - y};
    case 4:
        return {x, h - 1 - y};
    case 5:
        return {y, x};
    case 6:
        return {y, h - 1 - x};
    case 7:
        return {w - 1 - y, h - 1 - x};
    case 8:
        return {w - 1 - y, x};
    default:
        return {x, y};
    }
}

} // namespace

std::optional<QSize> ParseFitBox(std::string_view text) {
    const auto cross = text.find_first_of("xX");
    if (cross == std::string_view::npos)
        return std::nullopt;
    const auto width = ParseSide(text.substr(0, cross));
    const auto height = ParseSide(text.substr(cross + 1));
    if (!width || !height)
        return std::nullopt;
    return QSize(*width, *height);
}

QSize FittedSize(QSize size, QSize box) {
    if (size.width() <= box.width() && size.height() <= box.height())
        return size;
    // The tighter side decides: 4000x3000 in 1920x1038 gives min(0.48, 0.346), so 1384x1038.
    const double scale = std::min(static_cast<double>(box.width()) / size.width(),
                                  static_cast<double>(box.height()) / size.height());
    // A very long, thin picture could round to a side of 0; the clamp keeps it at 1.
    const int width =
        std::clamp(static_cast<int>(std::lround(size.width() * scale)), 1, box.width());
    const int height =
        std::clamp(static_cast<int>(std::lround(size.height() * scale)), 1, box.height());
    return QSize(width, height);
}

QImage ApplyOrientation(const QImage& image, int orientation) {
    const bool grey = image.format() == QImage::Format_Grayscale8 ||
                      (image.format() == QImage::Format_Indexed8 && image.isGrayscale());
    const QImage source =
        image.convertToFormat(grey ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    if (orientation < 2 || orientation > 8)
        return source;
    const int w = source.width();
    const int h = source.height();
    QImage result(SwapsSides(orientation) ? h : w, SwapsSides(orientation) ? w : h,
                  source.format());
    const int bytes = grey ? 1 : 3;
    for (int y = 0; y < result.height(); ++y) {
        // Rows are addressed through scanLine because QImage pads them to four bytes.
        std::uint8_t* out = result.scanLine(y);
        for (int x = 0; x < result.width(); ++x) {
            const QPoint from = SourceOf(orientation, x, y, w, h);
            std::memcpy(out + x * bytes, source.constScanLine(from.y()) + from.x() * bytes,
                        static_cast<std::size_t>(bytes));
        }
    }
    return result;
}

std::optional<std::vector<std::uint8_t>> FitJpeg(std::span<const std::uint8_t> jpeg, QSize box) {
    const JpegHeader header = ReadJpegHeader(jpeg);
    const int orientation = ReadExifOrientation(jpeg);
    QSize upright(header.width, header.height);
    if (SwapsSides(orientation))
        upright.transpose();
    const QSize target = FittedSize(upright, box);
    // A turned picture is encoded again even when it fits, as its pixels have to move.
    if (target == upright && orientation == 1)
        return std::nullopt;
    QImage picture = ApplyOrientation(DecodeJpegExact(jpeg), orientation);
    if (target != upright) {
        // Smooth scaling may return another pixel format; converting back keeps a grey picture
        // grey.
        const QImage::Format format = picture.format();
        picture = picture.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                      .convertToFormat(format);
    }
    return EncodeJpeg(picture, kFitJpegQuality, false);
}

} // namespace quillmere
