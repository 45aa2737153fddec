/*
 * Divides both image sides by one shared scale, so an image smaller than the frame is enlarged to
 * it.
 */
#include "dialog/FitToFrame.h"

quillmere::ThumbnailSize FitToFrame(std::int32_t imageWidth, std::int32_t imageHeight,
                                    std::int32_t frameWidth, std::int32_t frameHeight) {
    if (imageWidth <= 0 || imageHeight <= 0 || frameWidth <= 0 || frameHeight <= 0)
        return {};
    // The ratios are kept as 32-bit floats on purpose: their rounding decides 182 versus 183.
    const float widthRatio =
        static_cast<float>(static_cast<double>(imageWidth) / static_cast<double>(frameWidth));
    const float heightRatio =
        static_cast<float>(static_cast<double>(imageHeight) / static_cast<double>(frameHeight));
    // The larger ratio marks the limiting side: 400 x 200 into 100 x 100 gives 4 and 2, so
    // dividing by 4 yields 100 x 50.
    const float scale = widthRatio > heightRatio ? widthRatio : heightRatio;
    const double divisor = static_cast<double>(scale);
    return {static_cast<std::int32_t>(static_cast<double>(imageWidth) / divisor),
            static_cast<std::int32_t>(static_cast<double>(imageHeight) / divisor)};
}
