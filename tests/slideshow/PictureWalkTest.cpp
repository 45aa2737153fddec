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

TEST(PictureWalk, GoesRoundTheOrderAndPassesOverUndrawablePictures) {
    const ShowOrder order = OrderOf({7, 3, 9});
    PictureWalk walk(order);
    EXPECT_EQ(walk.Upcoming(), 7);
    EXPECT_EQ(Ticks(walk, 4), (std::vector<std::int32_t>{7, 3, 9, 7}));
    EXPECT_EQ(walk.CurrentIndex(), 1);
    walk.MarkUndrawable(3);
    EXPECT_EQ(walk.Upcoming(), 9); // prepared ahead: the picture the next tick shows
    EXPECT_EQ(walk.CurrentIndex(), 1);
    EXPECT_EQ(Ticks(walk, 3), (std::vector<std::int32_t>{9, 7, 9}));
}

TEST(PictureWalk, EveryPictureUndrawableStillStepsAndIsReported) {
    const ShowOrder order = OrderOf({4, 5});
    PictureWalk walk(order);
    walk.MarkUndrawable(4);
    walk.MarkUndrawable(5);
    const std::int32_t position = walk.Next();
    EXPECT_TRUE(walk.Undrawable(position));        // the window draws black
    EXPECT_TRUE(walk.Undrawable(walk.Upcoming())); // one round at most, never an endless search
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
