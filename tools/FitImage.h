#pragma once
// Making a photograph fit a screen for the image library: EXIF orientation applied, scaled down
// with its aspect ratio kept, re-encoded as JPEG.
#include <QImage>
#include <QSize>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace quillmere {

inline constexpr int kFitJpegQuality = 92;

// "WxH" with both numbers from 1 to 32767 (for example "1920x1080"); nothing otherwise.
std::optional<QSize> ParseFitBox(std::string_view text);

// The largest size with `size`'s aspect ratio (rounded, each side at least 1) that fits in `box`;
// `size` itself when it already fits.
QSize FittedSize(QSize size, QSize box);

// `image` turned upright for EXIF orientation 1 to 8 (5 to 8 swap width and height). Other values
// leave it as it is. The result is Format_RGB888, or Format_Grayscale8 for a greyscale input.
QImage ApplyOrientation(const QImage& image, int orientation);

// The stream to store for `jpeg` under a fit box: nothing when it already fits upright (the caller
// keeps the original bytes), else the upright picture scaled to fit and encoded again at
// kFitJpegQuality. Throws ToolkitError("JPEG error #N") when the stream cannot be decoded.
std::optional<std::vector<std::uint8_t>> FitJpeg(std::span<const std::uint8_t> jpeg, QSize box);

} // namespace quillmere
