/*
 * Cuts the picture area out of a window and centres a picture in such an area. VisiblePicturePart
 * takes its corner from CentredPictureCorner and intersects each axis on its own, so the part it
 * reports agrees with that corner.
 */
#include "data/layout/PictureLayout.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace quillmere {

namespace {

// Sums and differences of two 32-bit sizes fit in 64 bits; the results are clamped back.
std::int32_t Clamp32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

std::int32_t CentredOffset(std::int32_t outer, std::int32_t inner) {
    return Clamp32((std::int64_t{outer} - inner) / 2); // C++ division truncates toward zero
}

// The overlap of [start, start + length) with [0, outer), in the coordinates of the inner span.
void OverlapInInner(std::int64_t start, std::int64_t length, std::int64_t outer,
                    std::int32_t& first, std::int32_t& count) {
    // A picture 1000 long in an area 800 long starts at -100: from is 100, to is min(1000, 900) =
    // 900, so 800 pixels show, beginning at pixel 100. One 200 long starts at 300 and shows whole,
    // from 0 to 200.
    const std::int64_t from = std::max<std::int64_t>(0, -start);
    const std::int64_t to = std::min<std::int64_t>(length, outer - start);
    first = Clamp32(to > from ? from : 0);
    count = Clamp32(to > from ? to - from : 0);
}

} // namespace

PixelRect PictureAreaRect(std::int32_t windowWidth, std::int32_t windowHeight) {
    // A window 600 high leaves 558 between the bands; one of 42 or less comes out at 0 or below
    // and is raised to 0.
    const std::int64_t height =
        std::int64_t{windowHeight} - PictureAreaTopBand - PictureAreaBottomBand;
    return {0, PictureAreaTopBand, std::max(windowWidth, 0),
            Clamp32(std::max<std::int64_t>(height, 0))};
}

PixelPoint CentredPictureCorner(std::int32_t areaWidth, std::int32_t areaHeight,
                                std::int32_t pictureWidth, std::int32_t pictureHeight) {
    return {CentredOffset(areaWidth, pictureWidth), CentredOffset(areaHeight, pictureHeight)};
}

PixelRect VisiblePicturePart(std::int32_t areaWidth, std::int32_t areaHeight,
                             std::int32_t pictureWidth, std::int32_t pictureHeight) {
    const PixelPoint corner =
        CentredPictureCorner(areaWidth, areaHeight, pictureWidth, pictureHeight);
    PixelRect part;
    OverlapInInner(corner.x, std::max(pictureWidth, 0), std::max(areaWidth, 0), part.left,
                   part.width);
    OverlapInInner(corner.y, std::max(pictureHeight, 0), std::max(areaHeight, 0), part.top,
                   part.height);
    // Missing the area on one axis hides the whole picture, so the other axis's span is dropped
    // too.
    if (part.width == 0 || part.height == 0)
        return {};
    return part;
}

} // namespace quillmere
