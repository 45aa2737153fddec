#pragma once
// Making a photograph fit a screen for the image library: turned upright by its EXIF orientation,
// scaled down with its aspect ratio kept, encoded as JPEG. Every format Qt's image plugins read
// goes in this way.
#include <QImage>
#include <QSize>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quillmere {

inline constexpr int kFitJpegQuality = 92;

// "WxH" with both numbers from 1 to 32767 (for example "1920x1080"); nothing otherwise.
std::optional<QSize> ParseFitBox(std::string_view text);

// The largest size with `size`'s aspect ratio (rounded, each side at least 1) that fits in `box`;
// `size` itself when it already fits.
QSize FittedSize(QSize size, QSize box);

// What a picture file holds, read from its header only: its size stored and upright, and whether
// its orientation tag (EXIF in a JPEG, TIFF, PNG or WebP) turns or mirrors it.
struct PictureHeader {
    QSize stored;
    QSize upright;
    bool turned = false;
};

// The header of the picture in `bytes`, or why it cannot be read (Qt's reason).
std::variant<PictureHeader, std::string> ReadPictureHeader(std::span<const std::uint8_t> bytes);

// `bytes` (any format Qt reads; a GIF gives its first frame) decoded upright, scaled to fit `box`
// when larger, a transparent picture laid on black as the slideshow shows it, and encoded as a
// baseline JPEG at kFitJpegQuality, greyscale when the picture is. A JPEG is decoded at the
// smallest DCT scale (n/8) that still covers the fitted size. The error is Qt's reason the picture
// cannot be decoded. Safe to call on any thread.
std::variant<std::vector<std::uint8_t>, std::string> FitPicture(std::span<const std::uint8_t> bytes,
                                                                QSize box);

} // namespace quillmere
