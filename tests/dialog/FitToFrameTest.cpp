/*
 * Checks the scaling of an image into a frame, where the smaller of the two side ratios serves
 * both sides and fractions are cut off. A table pins exact sizes, a sweep checks the bounds, and
 * the last tests cover other frames and sizes that have no scale.
 */
#include "dialog/FitToFrame.h"

#include <gtest/gtest.h>

using namespace quillmere;

namespace {

struct FitCase {
    int imageWidth;
    int imageHeight;
    ThumbnailSize expected;
};

// The frame is the dialog's 183 x 183; the 182s come from the 32-bit rounding of the scale.
const FitCase kFitCases[] = {
    {800, 600, {182, 137}}, {1600, 1200, {182, 137}}, {1024, 768, {183, 137}},
    {640, 480, {183, 137}}, {600, 800, {137, 182}},   {1280, 1024, {183, 146}},
    {183, 183, {183, 183}}, {366, 183, {183, 91}},    {100, 50, {182, 91}},
    {1000, 1, {182, 0}},    {1, 1000, {0, 182}},
};

TEST(FitToFrame, MatchesTheWorkedTable) {
    for (const FitCase& c : kFitCases) {
        SCOPED_TRACE(testing::Message() << c.imageWidth << " x " << c.imageHeight);
        // For 366 x 183 the scale is 183 / 366 = 0.5, so the height 91.5 becomes 91.
        EXPECT_EQ(FitToFrame(c.imageWidth, c.imageHeight, 183, 183), c.expected);
    }
}

TEST(FitToFrame, NeverExceedsTheFrame) {
    for (int w = 1; w <= 2000; w += 7)
        for (int h = 1; h <= 2000; h += 13) {
            const ThumbnailSize size = FitToFrame(w, h, 183, 183);
            ASSERT_LE(size.width, 183) << w << " x " << h;
            ASSERT_LE(size.height, 183) << w << " x " << h;
            // The comparison counts as 1 or 0, so only square and landscape images must reach a
            // width of 182.
            ASSERT_GE(size.width, 182 * (w >= h)) << w << " x " << h;
        }
}

TEST(FitToFrame, UsesTheFrameItIsGiven) {
    EXPECT_EQ(FitToFrame(400, 200, 100, 50), (ThumbnailSize{100, 50}));
    // The height decides here: 50 / 400 = 0.125 is below 100 / 400 = 0.25.
    EXPECT_EQ(FitToFrame(400, 400, 100, 50), (ThumbnailSize{50, 50}));
}

TEST(FitToFrame, SizesWithoutAScaleGiveNothing) {
    EXPECT_EQ(FitToFrame(0, 0, 183, 183), (ThumbnailSize{0, 0}));
    EXPECT_EQ(FitToFrame(0, 10, 183, 183), (ThumbnailSize{0, 0}));
    EXPECT_EQ(FitToFrame(10, 10, 0, 183), (ThumbnailSize{0, 0}));
    EXPECT_EQ(FitToFrame(-5, 10, 183, 183), (ThumbnailSize{0, 0}));
}

} // namespace
