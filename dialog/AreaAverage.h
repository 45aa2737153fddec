#pragma once
// Area-average resampling of interleaved 8-bit pixel buffers (the "halftone" stretch). Pure logic.
#include <cstddef>
#include <cstdint>
#include <span>

namespace quillmere {

// The layout of a buffer of pixels: `channels` bytes per pixel, rows `stride` bytes apart (stride
// at least width * channels). The span must hold (height - 1) * stride + width * channels bytes.
struct PixelBufferLayout {
    int width = 0;
    int height = 0;
    std::size_t stride = 0;
};

// Stretches the whole source onto the whole destination. Destination pixel (x, y) covers the
// source area [x * sw / dw, (x + 1) * sw / dw) x [y * sh / dh, (y + 1) * sh / dh), with partly
// covered source pixels weighted by the covered fraction; each channel becomes the weighted mean,
// rounded to the nearest whole value. Works for shrinking and enlarging alike. Both buffers have
// `channels` bytes per pixel. Does nothing when either rectangle is empty or a buffer is too small
// for its rectangle.
void AreaAverageResample(std::span<const std::uint8_t> source, const PixelBufferLayout& sourceRect,
                         std::span<std::uint8_t> destination,
                         const PixelBufferLayout& destinationRect, int channels);

} // namespace quillmere
