#include "slideshow/DecodePlan.h"

#include <gtest/gtest.h>

using namespace quillmere;

namespace {

using Kind = PictureView::Kind;

struct PlanCase {
    PictureView view;
    std::int32_t pictureWidth, pictureHeight;
    DecodePlan expected;
};

class DecodePlanTable : public testing::TestWithParam<PlanCase> {};

TEST_P(DecodePlanTable, NoMoreThanTheViewShows) {
    const PlanCase& c = GetParam();
    EXPECT_EQ(PlanDecode(c.view, c.pictureWidth, c.pictureHeight), c.expected)
        << static_cast<int>(c.view.kind) << ' ' << c.view.width << 'x' << c.view.height << " <- "
        << c.pictureWidth << 'x' << c.pictureHeight;
}

INSTANTIATE_TEST_SUITE_P(
    Views, DecodePlanTable,
    testing::Values(
        // Nothing known of the view: the whole picture.
        PlanCase{{Kind::Whole, 0, 0}, 4000, 3000, {{0, 0, 4000, 3000}, 1}},
        // A 12 MP photo in the 1024 x 726 area of a 1024 x 768 screen: its middle alone.
        PlanCase{{Kind::Centred, 1024, 726}, 4000, 3000, {{1488, 1137, 1024, 726}, 1}},
        // The slideshow window's own examples: 1101 x 800 shows columns 38 to 1061, rows 37
        // to 762; 1025 x 727 loses its last column and row.
        PlanCase{{Kind::Centred, 1024, 726}, 1101, 800, {{38, 37, 1024, 726}, 1}},
        PlanCase{{Kind::Centred, 1024, 726}, 1025, 727, {{0, 0, 1024, 726}, 1}},
        // Smaller than the area: all of it.
        PlanCase{{Kind::Centred, 1024, 726}, 640, 480, {{0, 0, 640, 480}, 1}},
        // Wider but lower: every row, the middle columns.
        PlanCase{{Kind::Centred, 1024, 726}, 3000, 200, {{988, 0, 1024, 200}, 1}},
        // An area of no size shows nothing: one pixel.
        PlanCase{{Kind::Centred, 1024, 0}, 4000, 3000, {{0, 0, 1, 1}, 1}},
        // Fitted into a small window: the largest reduction still covering the fitted size.
        PlanCase{{Kind::Fitted, 320, 240}, 4000, 3000, {{0, 0, 4000, 3000}, 8}},
        PlanCase{{Kind::Fitted, 640, 480}, 4000, 3000, {{0, 0, 4000, 3000}, 4}},
        PlanCase{{Kind::Fitted, 1000, 750}, 4000, 3000, {{0, 0, 4000, 3000}, 4}},
        PlanCase{{Kind::Fitted, 1001, 751}, 4000, 3000, {{0, 0, 4000, 3000}, 2}},
        // Reduced sides round up: 1001 / 8 gives 126, enough for 126.
        PlanCase{{Kind::Fitted, 126, 126}, 1001, 1001, {{0, 0, 1001, 1001}, 8}},
        PlanCase{{Kind::Fitted, 127, 127}, 1001, 1001, {{0, 0, 1001, 1001}, 4}},
        // A picture already within the window is shown at its own size: no reduction.
        PlanCase{{Kind::Fitted, 640, 480}, 300, 200, {{0, 0, 300, 200}, 1}},
        PlanCase{{Kind::Fitted, 600, 400}, 1001, 701, {{0, 0, 1001, 701}, 1}}));

} // namespace
