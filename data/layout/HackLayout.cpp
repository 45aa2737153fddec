/*
 * Tests a window against the smallest screen and works out the centred rectangle for a whole
 * picture. A picture that fits keeps its size; a larger one is scaled by whichever side is
 * tighter, in whole numbers.
 */
#include "data/layout/HackLayout.h"

#include <algorithm>

namespace quillmere {

bool HackWindowIsScreenSized(std::int32_t windowWidth, std::int32_t windowHeight,
                             std::int32_t smallestScreenWidth, std::int32_t smallestScreenHeight) {
    return windowWidth >= smallestScreenWidth && windowHeight >= smallestScreenHeight;
}

PixelRect FittedPictureRect(std::int32_t windowWidth, std::int32_t windowHeight,
                            std::int32_t pictureWidth, std::int32_t pictureHeight) {
    if (windowWidth <= 0 || windowHeight <= 0 || pictureWidth <= 0 || pictureHeight <= 0)
        return {};
    std::int64_t width = pictureWidth;
    std::int64_t height = pictureHeight;
    // Compare windowWidth / pictureWidth with windowHeight / pictureHeight without rounding.
    if (width > windowWidth || height > windowHeight) {
        // Cross-multiplied in 64 bits, as the products can pass 32. A 400 x 300 window and a 1600
        // x 900 picture give 360000 <= 480000, so the width is the limit, the height becomes
        // 360000 / 1600 = 225 and the corner (0, 37).
        if (std::int64_t{windowWidth} * pictureHeight <=
            std::int64_t{windowHeight} * pictureWidth) {
            width = windowWidth;
            height =
                std::max<std::int64_t>(1, std::int64_t{windowWidth} * pictureHeight / pictureWidth);
        } else {
            height = windowHeight;
            width = std::max<std::int64_t>(1, std::int64_t{windowHeight} * pictureWidth /
                                                  pictureHeight);
        }
    }
    return {static_cast<std::int32_t>((windowWidth - width) / 2),
            static_cast<std::int32_t>((windowHeight - height) / 2),
            static_cast<std::int32_t>(width), static_cast<std::int32_t>(height)};
}

} // namespace quillmere
