#include "data/layout/HackLayout.h"

#include <gtest/gtest.h>

using namespace quillmere;

namespace {

struct FitCase {
    std::int32_t windowWidth, windowHeight, pictureWidth, pictureHeight;
    PixelRect expected;
};

class FittedPictureTable : public testing::TestWithParam<FitCase> {};

TEST_P(FittedPictureTable, WholePictureCentredAndNeverEnlarged) {
    const FitCase& c = GetParam();
    EXPECT_EQ(FittedPictureRect(c.windowWidth, c.windowHeight, c.pictureWidth, c.pictureHeight),
              c.expected)
        << c.windowWidth << 'x' << c.windowHeight << " <- " << c.pictureWidth << 'x'
        << c.pictureHeight;
}

INSTANTIATE_TEST_SUITE_P(Fits, FittedPictureTable,
                         testing::Values(
                             // Fits already: own size, centred.
                             FitCase{320, 240, 100, 50, {110, 95, 100, 50}},
                             FitCase{320, 240, 320, 240, {0, 0, 320, 240}},
                             // Too wide: full width, height in proportion.
                             FitCase{320, 240, 640, 240, {0, 60, 320, 120}},
                             // Too high: full height.
                             FitCase{320, 240, 100, 480, {135, 0, 50, 240}},
                             // Both too large, same proportions as the window.
                             FitCase{320, 240, 1024, 768, {0, 0, 320, 240}},
                             // Width limits although the height is larger (4000x3000 into 300x200:
                             // 300x225 is too high, 266x200 fits).
                             FitCase{300, 200, 4000, 3000, {17, 0, 266, 200}},
                             // A hair line never vanishes.
                             FitCase{100, 100, 10000, 1, {0, 49, 100, 1}},
                             // Empty picture or window: nothing.
                             FitCase{320, 240, 0, 0, {0, 0, 0, 0}},
                             FitCase{0, 240, 100, 100, {0, 0, 0, 0}},
                             // Large values do not overflow.
                             FitCase{2000000000,
                                     1000000000,
                                     2000000000,
                                     2000000000,
                                     {500000000, 0, 1000000000, 1000000000}}));

TEST(HackWindow, ScreenSizedFromTheSmallestScreenUp) {
    EXPECT_TRUE(HackWindowIsScreenSized(1024, 768, 1024, 768));
    EXPECT_TRUE(HackWindowIsScreenSized(2048, 768, 1024, 768)); // the root window over two
    EXPECT_FALSE(HackWindowIsScreenSized(1023, 768, 1024, 768));
    EXPECT_FALSE(HackWindowIsScreenSized(1024, 767, 1024, 768));
    EXPECT_FALSE(HackWindowIsScreenSized(300, 200, 1024, 768)); // a settings preview
    EXPECT_TRUE(HackWindowIsScreenSized(300, 200, 0, 0));
}

} // namespace
