#pragma once
// The thumbnail bitmap: a decoded image stretched with the area-average ("halftone") resample.
#include <QImage>
#include <atomic>
#include <cstdint>
#include <span>

namespace quillmere {

// A new image of `width` x `height` that owns its pixels (it keeps nothing of `source`).
// Colour sources (Format_RGB888, and any other colour format, converted first) give Format_RGB888;
// Format_Grayscale8 gives Format_Grayscale8; Format_Indexed8 is averaged in colour and gives
// Format_Indexed8 on the general-purpose halftone palette, not the source's palette.
// A width or height of 0 or below, or a null source, gives a null image.
QImage MakeThumbnail(const QImage& source, int width, int height);

// The thumbnail of a JPEG stream whose header gives `imageWidth` x `imageHeight`: the stream is
// decoded reduced by ReducedDecodeDenominator (so never at full size when the thumbnail is far
// smaller), in the same pixel formats as the full decode (`paletteOutput` as for DecodeJpeg), then
// stretched with MakeThumbnail. Keeps nothing; safe on any thread. Throws ToolkitError when the
// stream cannot be decoded. A width or height of 0 or below gives a null image without decoding.
// `cancel` stops the decode as for DecodeJpeg.
QImage MakeJpegThumbnail(std::span<const std::uint8_t> jpeg, int imageWidth, int imageHeight,
                         int width, int height, bool paletteOutput,
                         const std::atomic<bool>* cancel = nullptr);

} // namespace quillmere
