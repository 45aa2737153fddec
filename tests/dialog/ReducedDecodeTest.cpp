#include "dialog/ReducedDecode.h"

#include <gtest/gtest.h>

using namespace quillmere;

namespace {

struct DenominatorCase {
    int imageWidth, imageHeight, thumbnailWidth, thumbnailHeight;
    int expected;
};

TEST(ReducedDecodeDenominator, LargestThatKeepsTwiceTheThumbnail) {
    const DenominatorCase cases[] = {
        {4000, 3000, 182, 137, 8}, // a 12-megapixel photo: 500 x 375 >= 364 x 274
        {4000, 3000, 364, 274, 4}, // the same at a device-pixel ratio of 2
        {2912, 2192, 182, 137, 8}, // 364 x 274: exactly twice
        {2904, 2192, 182, 137, 4}, // 363 wide at an eighth: one short
        {2912, 2184, 182, 137, 4}, // 273 high at an eighth: one short
        {800, 600, 182, 137, 2},   // 400 x 300
        {727, 548, 182, 137, 2},   // 363.5 rounds up to 364
        {726, 548, 182, 137, 1},   // 363 is one short
        {366, 366, 183, 183, 1},   {183, 183, 183, 183, 1}, {100, 50, 182, 91, 1}, // enlarged
        {100000, 1, 182, 1, 1}, // the thin side decides
        {0, 0, 0, 0, 1},           {-8, 8, 1, 1, 1},
    };
    for (const DenominatorCase& c : cases)
        EXPECT_EQ(ReducedDecodeDenominator(c.imageWidth, c.imageHeight, c.thumbnailWidth,
                                           c.thumbnailHeight),
                  c.expected)
            << c.imageWidth << "x" << c.imageHeight << " to " << c.thumbnailWidth << "x"
            << c.thumbnailHeight;
}

} // namespace
