// Where the picture area lies and where a picture sits in it.
#include "data/layout/PictureLayout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

using namespace quillmere;

namespace {

// The bands take 22 rows above and 20 below the picture, so the area is 42 rows lower than the
// window: 768 gives 726, 283 gives 241.
TEST(PictureArea, KeepsItsBandsAtAnyWindowSize) {
    EXPECT_EQ(PictureAreaRect(1024, 768), (PixelRect{0, 22, 1024, 726}));
    EXPECT_EQ(PictureAreaRect(369, 283), (PixelRect{0, 22, 369, 241}));
    EXPECT_EQ(PictureAreaRect(1920, 1080), (PixelRect{0, 22, 1920, 1038}));
    // Too low for both bands: nothing left, never a negative height.
    EXPECT_EQ(PictureAreaRect(100, 30), (PixelRect{0, 22, 100, 0}));
    EXPECT_EQ(PictureAreaRect(-5, -5), (PixelRect{0, 22, 0, 0}));
}

struct PlacementCase {
    std::int32_t pictureWidth;
    std::int32_t pictureHeight;
    PixelPoint onScreen; // top-left corner on a 1024 x 768 screen
    PixelRect shown;     // columns and rows of the picture that show
};

class PictureOn1024x768 : public testing::TestWithParam<PlacementCase> {};

TEST_P(PictureOn1024x768, IsCentredAtItsOwnSizeAndClipped) {
    const PlacementCase& c = GetParam();
    const PixelRect area = PictureAreaRect(1024, 768);
    const PixelPoint corner =
        CentredPictureCorner(area.width, area.height, c.pictureWidth, c.pictureHeight);
    // The corner is relative to the area, and negative on a side where the picture is larger, so
    // the area's own left and top are added to get screen coordinates.
    EXPECT_EQ((PixelPoint{area.left + corner.x, area.top + corner.y}), c.onScreen);
    EXPECT_EQ(VisiblePicturePart(area.width, area.height, c.pictureWidth, c.pictureHeight),
              c.shown);
}

// For 640 x 480 the corner is (1024 - 640) / 2 = 192 and (726 - 480) / 2 + 22 = 145. For 1025 x
// 727 half of -1 truncates to 0, so the cut falls on the last column and row alone.
INSTANTIATE_TEST_SUITE_P(
    ExamplesOfTheWindow, PictureOn1024x768,
    testing::Values(PlacementCase{640, 480, {192, 145}, {0, 0, 640, 480}},
                    PlacementCase{800, 600, {112, 85}, {0, 0, 800, 600}},
                    PlacementCase{1024, 768, {0, 1}, {0, 21, 1024, 726}},      // rows 21..746
                    PlacementCase{1101, 800, {-38, -15}, {38, 37, 1024, 726}}, // cols 38..1061
                    PlacementCase{1025, 727, {0, 22}, {0, 0, 1024, 726}},      // last col, row cut
                    PlacementCase{1, 1, {511, 384}, {0, 0, 1, 1}},
                    PlacementCase{0, 0, {512, 385}, {0, 0, 0, 0}}));

TEST(PicturePlacement, TruncatesTowardZeroOnBothSides) {
    // (3 - 6) / 2 is -1, not -2; (6 - 3) / 2 is 1.
    EXPECT_EQ(CentredPictureCorner(3, 3, 6, 6), (PixelPoint{-1, -1}));
    EXPECT_EQ(CentredPictureCorner(6, 6, 3, 3), (PixelPoint{1, 1}));
    // A corner at -1 hides column 0; the 3 columns of the area then show 1 to 3, and 4 and 5 are
    // cut on the right.
    EXPECT_EQ(VisiblePicturePart(3, 3, 6, 6), (PixelRect{1, 1, 3, 3}));
}

TEST(PicturePlacement, ExtremeSizesNeitherOverflowNorShowAnything) {
    const std::int32_t big = std::numeric_limits<std::int32_t>::max();
    const PixelPoint corner = CentredPictureCorner(10, 10, big, big);
    EXPECT_EQ(corner.x, (10 - std::int64_t{big}) / 2);
    // One side of 0 empties the whole rectangle, though the other side has room for all 5 pixels.
    EXPECT_EQ(VisiblePicturePart(10, 0, 5, 5), (PixelRect{}));
    EXPECT_EQ(VisiblePicturePart(0, 10, 5, 5), (PixelRect{}));
}

} // namespace
