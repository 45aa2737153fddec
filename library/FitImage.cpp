#include "library/FitImage.h"

#include "library/ExifOrientation.h"
#include "library/JpegFrame.h"
#include "toolkit/ToolkitError.h"
#include "toolkit/jpeg/JpegDecoder.h"
#include "toolkit/jpeg/JpegEncoder.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QTransform>
#include <algorithm>
#include <charconv>
#include <cmath>

namespace quillmere {

namespace {

std::optional<int> ParseSide(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < 1 ||
        value > kMaxJpegSide)
        return std::nullopt;
    return value;
}

// A reader over `bytes`, which must outlive it; the buffer is the reader's.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes)
        : data(QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                       static_cast<qsizetype>(bytes.size()))),
          buffer(&data) {
        buffer.open(QIODevice::ReadOnly);
        reader.setDevice(&buffer);
    }
    QImageReader reader;

private:
    QByteArray data;
    QBuffer buffer;
};

// EXIF orientation 1 to 8 as Qt's transformations (mirror or flip first, then a clockwise turn).
QImageIOHandler::Transformations FromExif(int orientation) {
    switch (orientation) {
    case 2:
        return QImageIOHandler::TransformationMirror;
    case 3:
        return QImageIOHandler::TransformationRotate180;
    case 4:
        return QImageIOHandler::TransformationFlip;
    case 5:
        return QImageIOHandler::TransformationFlipAndRotate90;
    case 6:
        return QImageIOHandler::TransformationRotate90;
    case 7:
        return QImageIOHandler::TransformationMirrorAndRotate90;
    case 8:
        return QImageIOHandler::TransformationRotate270;
    default:
        return QImageIOHandler::TransformationNone;
    }
}

// The turn the picture's orientation tag asks for, and whether Qt's reader applies it itself
// (JPEG, TIFF); PNG's and WebP's EXIF blocks Qt's readers leave alone, so they are read here.
struct Orientation {
    QImageIOHandler::Transformations transformation;
    bool byReader = true;
};

Orientation OrientationOf(QImageReader& reader, std::span<const std::uint8_t> bytes) {
    const auto byQt = reader.transformation();
    if (byQt != QImageIOHandler::TransformationNone)
        return {byQt, true};
    return {FromExif(ContainerExifOrientation(bytes)), false};
}

bool SwapsSides(QImageIOHandler::Transformations transformation) {
    return transformation.testFlag(QImageIOHandler::TransformationRotate90);
}

// The picture as the slideshow would show it on black: transparent parts become black, and the
// pixels come as 24-bit colour or 8-bit grey for the encoder.
QImage OnBlack(QImage image) {
    if (image.format() == QImage::Format_Grayscale8)
        return image;
    if (image.hasAlphaChannel()) {
        // Premultiplied colour is the colour laid on black; dropping the alpha keeps just that.
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
        image.reinterpretAsFormat(QImage::Format_RGB32);
    }
    if (image.format() == QImage::Format_Indexed8 && image.isGrayscale())
        return image.convertToFormat(QImage::Format_Grayscale8);
    return image.convertToFormat(QImage::Format_RGB888);
}

// `image` with `transformation` applied: mirrored or flipped first, then turned clockwise, as Qt
// orders them. Exact turns and mirrors only: no pixel is interpolated.
QImage Upright(const QImage& image, QImageIOHandler::Transformations transformation) {
    QImage result = image.mirrored(transformation.testFlag(QImageIOHandler::TransformationMirror),
                                   transformation.testFlag(QImageIOHandler::TransformationFlip));
    if (SwapsSides(transformation))
        result = result.transformed(QTransform().rotate(90));
    return result;
}

// The largest of libjpeg's reductions 1/8, 1/4 and 1/2 whose decode still covers `fitted`, or 1.
int CoveringReduction(QSize stored, QSize fitted) {
    for (const int denominator : {8, 4, 2})
        if ((stored.width() + denominator - 1) / denominator >= fitted.width() &&
            (stored.height() + denominator - 1) / denominator >= fitted.height())
            return denominator;
    return 1;
}

// A four-colour (CMYK or YCCK) JPEG through the program's own decoder, which knows both the Adobe
// and the plain ink conventions; Qt's reader takes every such stream for Adobe's. The decode runs
// at the smallest reduction that covers the fitted size.
QImage DecodeFourColour(std::span<const std::uint8_t> jpeg, QSize stored, QSize fittedStored,
                        QImageIOHandler::Transformations transformation) {
    QImage picture = DecodeJpegReduced(jpeg, false, CoveringReduction(stored, fittedStored));
    if (picture.size() != fittedStored)
        picture = picture.scaled(fittedStored, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return Upright(picture, transformation);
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
    const double scale = std::min(static_cast<double>(box.width()) / size.width(),
                                  static_cast<double>(box.height()) / size.height());
    const int width =
        std::clamp(static_cast<int>(std::lround(size.width() * scale)), 1, box.width());
    const int height =
        std::clamp(static_cast<int>(std::lround(size.height() * scale)), 1, box.height());
    return QSize(width, height);
}

std::variant<PictureHeader, std::string> ReadPictureHeader(std::span<const std::uint8_t> bytes) {
    ByteReader source(bytes);
    PictureHeader header;
    header.stored = source.reader.size();
    if (!header.stored.isValid() || header.stored.isEmpty())
        return source.reader.errorString().toStdString();
    const auto transformation = OrientationOf(source.reader, bytes).transformation;
    header.turned = transformation != QImageIOHandler::TransformationNone;
    header.upright = SwapsSides(transformation) ? header.stored.transposed() : header.stored;
    return header;
}

std::variant<std::vector<std::uint8_t>, std::string> FitPicture(std::span<const std::uint8_t> bytes,
                                                                QSize box) {
    ByteReader source(bytes);
    const QSize stored = source.reader.size();
    const Orientation orientation = OrientationOf(source.reader, bytes);
    const auto transformation = orientation.transformation;
    if (!stored.isValid() || stored.isEmpty())
        return source.reader.errorString().toStdString();
    // The fitted size in the stored orientation: the reader scales before it turns, and its JPEG
    // decoder then picks the smallest DCT scale (n/8) that still covers this size.
    const bool swaps = SwapsSides(transformation);
    const QSize fitted = FittedSize(swaps ? stored.transposed() : stored, box);
    const QSize fittedStored = swaps ? fitted.transposed() : fitted;
    try {
        QImage picture;
        if (JpegComponentCount(bytes) == 4) {
            picture = DecodeFourColour(bytes, stored, fittedStored, transformation);
        } else {
            if (fittedStored != stored)
                source.reader.setScaledSize(fittedStored);
            source.reader.setAutoTransform(true);
            if (!source.reader.read(&picture))
                return source.reader.errorString().toStdString();
            if (!orientation.byReader)
                picture = Upright(picture, transformation);
        }
        // Standard Huffman tables: measured, a tenth less time for a few per cent more bytes.
        return EncodeJpeg(OnBlack(std::move(picture)), kFitJpegQuality, false, false);
    } catch (const ToolkitError& error) {
        return std::string(error.what());
    }
}

} // namespace quillmere
