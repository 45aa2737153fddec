// The walk through the show order that the image ticks of the slideshow and the hack share.
#include "slideshow/PictureWalk.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

using namespace quillmere;

namespace {

ShowOrder OrderOf(std::initializer_list<std::int32_t> positions) {
    ShowOrder order;
    for (const std::int32_t position : positions)
        order.entries[static_cast<std::size_t>(order.count++)] = position;
    return order;
}

std::vector<std::int32_t> Ticks(PictureWalk& walk, int ticks) {
    std::vector<std::int32_t> shown;
    shown.reserve(static_cast<std::size_t>(ticks));
    for (int i = 0; i < ticks; ++i)
        shown.push_back(walk.Next());
    return shown;
}

// A picture that failed keeps its turn in every round (drawn black): the round never shrinks.
TEST(PictureWalk, GoesRoundTheOrderAndKeepsUndrawablePicturesInTheirTurns) {
    const ShowOrder order = OrderOf({7, 3, 9, 2});
    PictureWalk walk(order);
    EXPECT_EQ(walk.Upcoming(), 7);
    EXPECT_EQ(Ticks(walk, 5), (std::vector<std::int32_t>{7, 3, 9, 2, 7}));
    EXPECT_EQ(walk.CurrentIndex(), 1);
    walk.MarkUndrawable(3);
    EXPECT_TRUE(walk.Undrawable(3));
    EXPECT_FALSE(walk.Undrawable(9));
    EXPECT_EQ(walk.Upcoming(), 3); // its turn is still next
    EXPECT_EQ(walk.CurrentIndex(), 1);
    EXPECT_EQ(Ticks(walk, 8), (std::vector<std::int32_t>{3, 9, 2, 7, 3, 9, 2, 7}));
}

TEST(PictureWalk, EveryPictureUndrawableStillStepsThroughTheOrder) {
    const ShowOrder order = OrderOf({4, 5});
    PictureWalk walk(order);
    walk.MarkUndrawable(4);
    walk.MarkUndrawable(5);
    EXPECT_EQ(Ticks(walk, 3), (std::vector<std::int32_t>{4, 5, 4}));
    EXPECT_TRUE(walk.Undrawable(walk.Upcoming())); // the window draws black
}

TEST(PictureWalk, EmptyOrderShowsNothingAndKeepsIndexZero) {
    const ShowOrder order;
    PictureWalk walk(order);
    EXPECT_EQ(walk.Next(), -1);
    EXPECT_EQ(walk.Upcoming(), -1);
    EXPECT_EQ(walk.CurrentIndex(), 0);
}

// Another screen's walk starts some entries after the first screen's, counted round the order.
TEST(PictureWalk, MovesToAnyIndexRoundTheOrder) {
    const ShowOrder order = OrderOf({7, 3, 9});
    struct Case {
        std::int32_t index;
        std::int32_t expected;
    };
    for (const Case c : {Case{0, 7}, Case{2, 9}, Case{3, 7}, Case{4, 3}, Case{-1, 9}, Case{-4, 9},
                         Case{3001, 3}}) {
        PictureWalk walk(order);
        walk.MoveTo(c.index);
        EXPECT_EQ(walk.Next(), c.expected) << "index " << c.index;
    }
    const ShowOrder empty;
    PictureWalk walk(empty);
    walk.MoveTo(5);
    EXPECT_EQ(walk.CurrentIndex(), 0);
    EXPECT_EQ(walk.Next(), -1);
}

} // namespace
