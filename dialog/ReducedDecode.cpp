/*
 * Picks a decoding reduction by trying the strongest first and taking the first that leaves both
 * sides large enough.
 */
#include "dialog/ReducedDecode.h"

#include <cstdint>
#include <initializer_list>

namespace quillmere {

int ReducedDecodeDenominator(int imageWidth, int imageHeight, int thumbnailWidth,
                             int thumbnailHeight) {
    if (imageWidth <= 0 || imageHeight <= 0 || thumbnailWidth <= 0 || thumbnailHeight <= 0)
        return 1;
    const auto keepsTwice = [](int side, int thumbnailSide, int denominator) {
        // Adding denominator - 1 rounds up; 64 bits keep the sums from overflowing.
        const std::int64_t reduced = (std::int64_t{side} + denominator - 1) / denominator;
        return reduced >= 2 * std::int64_t{thumbnailSide};
    };
    // For 1000x600 and a 60x40 thumbnail, 8 leaves 125x75 and fails on 75 < 80; 4 leaves 250x150
    // and is returned.
    for (const int denominator : {8, 4, 2})
        if (keepsTwice(imageWidth, thumbnailWidth, denominator) &&
            keepsTwice(imageHeight, thumbnailHeight, denominator))
            return denominator;
    return 1;
}

} // namespace quillmere
