#pragma once
// The thumbnail's size: an image scaled with its aspect ratio into a frame. Pure logic.
#include <cstdint>

namespace quillmere {

struct ThumbnailSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool operator==(const ThumbnailSize&) const = default;
};

} // namespace quillmere

// The scale is the larger of the two ratios image side / frame side, each rounded to a 32-bit
// float; each image side divided by that scale (in double precision) and truncated toward zero
// gives the thumbnail side. Because the scale is rounded, the side that fills the frame comes out
// one pixel short for some sizes (800 x 600 gives 182 x 137 in a 183 x 183 frame); no side ever
// exceeds the frame. A side of a very thin image may be 0.
// Sizes for which no scale exists (an image or frame side of 0 or below) give 0 x 0.
quillmere::ThumbnailSize FitToFrame(std::int32_t imageWidth, std::int32_t imageHeight,
                                    std::int32_t frameWidth, std::int32_t frameHeight);
