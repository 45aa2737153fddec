#pragma once
// Where the slideshow window's picture area lies and where a picture sits inside it. Pure logic: no
// toolkit, no OS. All sizes in device pixels.
#include <cstdint>

namespace quillmere {

struct PixelRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool operator==(const PixelRect&) const = default;
};

// The bands above and below the picture area; the area keeps these distances to the window's edges
// (and none to the left and right edges) whatever the window's size.
inline constexpr std::int32_t PictureAreaTopBand = 22;
inline constexpr std::int32_t PictureAreaBottomBand = 20;

// The picture area of a window of windowWidth x windowHeight: from (0, 22) to (W, H - 20). A window
// too low to hold both bands gives an area of height 0; a negative size counts as 0.
PixelRect PictureAreaRect(std::int32_t windowWidth, std::int32_t windowHeight);

// The top-left corner, relative to the area, of a picture drawn centred at its own size:
// ((areaWidth - pictureWidth) / 2, (areaHeight - pictureHeight) / 2), each division truncating
// toward zero, so a picture larger than the area gets a negative corner.
struct PixelPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const PixelPoint&) const = default;
};
PixelPoint CentredPictureCorner(std::int32_t areaWidth, std::int32_t areaHeight,
                                std::int32_t pictureWidth, std::int32_t pictureHeight);

// The part of the picture (in picture pixels) that falls inside the area when drawn centred; empty
// (width or height 0) when nothing shows.
PixelRect VisiblePicturePart(std::int32_t areaWidth, std::int32_t areaHeight,
                             std::int32_t pictureWidth, std::int32_t pictureHeight);

} // namespace quillmere
