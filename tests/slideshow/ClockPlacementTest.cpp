/*
 * Checks where each clock position puts the label's top-left corner in a 1024 x 768 window,
 * running one parameterised test over a table of cases.
 */
#include "data/layout/ClockPlacement.h"

#include <gtest/gtest.h>

using namespace quillmere;

namespace {

struct PlaceCase {
    std::int32_t position;
    std::int32_t labelWidth;
    LabelPlace expected;
};

class ClockPlaceOn1024x768 : public testing::TestWithParam<PlaceCase> {};

TEST_P(ClockPlaceOn1024x768, FollowsThePositionTable) {
    const PlaceCase& c = GetParam();
    EXPECT_EQ(ClockLabelPlace(c.position, 1024, 768, c.labelWidth, 15, LabelPlace{4, 4}),
              c.expected)
        << "position " << c.position;
}

// Edge places keep 2 pixels clear: 1024 - 101 - 2 = 921 and 768 - 15 - 2 = 751. Positions 6 and -1
// give back the {4, 4} passed in.
INSTANTIATE_TEST_SUITE_P(
    Positions, ClockPlaceOn1024x768,
    testing::Values(PlaceCase{0, 101, {2, 2}}, PlaceCase{1, 101, {921, 2}},
                    PlaceCase{2, 101, {2, 751}}, PlaceCase{3, 101, {921, 751}},
                    PlaceCase{4, 101, {461, 2}}, PlaceCase{5, 101, {461, 751}},
                    PlaceCase{6, 101, {4, 4}}, PlaceCase{-1, 101, {4, 4}},
                    // Centring truncates toward zero: a label 3 pixels wider than the window.
                    PlaceCase{4, 1027, {-1, 2}}, PlaceCase{5, 1027, {-1, 751}}));

} // namespace
