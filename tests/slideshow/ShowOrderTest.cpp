/*
 * Pins down the exact numbers produced by the random generator and the slide orders built from
 * them. Generator tests fix the sequence after seeding with 1, and the order tests rely on it,
 * since a shuffle is only reproducible when it starts from a known state. Most order tests pass
 * their own generator through BuildShowOrder and compare the result, or the generator afterwards.
 * The last test steps an index through an order using its count alone.
 */
#include "slideshow/ShowOrder.h"

#include <gtest/gtest.h>

#include <vector>

using namespace quillmere;

namespace {

// Copies just the first count elements, so whatever entries holds beyond them cannot affect a
// comparison.
std::vector<std::int32_t> Entries(const ShowOrder& order) {
    return {order.entries.begin(), order.entries.begin() + order.count};
}

// A run of the program: the generator freshly seeded with 1.
RandomGenerator FreshRun() {
    RandomGenerator random;
    random.Seed(1);
    return random;
}

std::vector<std::uint8_t> AllOn(std::size_t n) {
    return std::vector<std::uint8_t>(n, 1);
}

TEST(RandomGenerator, SeedingWithOneGivesThePublishedSequence) {
    RandomGenerator random = FreshRun();
    // Seeding transforms the seed: the state after Seed(1) is not 1.
    EXPECT_EQ(random.state, 22695478u);
    const std::vector<std::int32_t> expected = {130,   10982, 1090,  11656, 7117,
                                                17595, 6415,  22948, 31126, 9004};
    for (std::int32_t value : expected)
        EXPECT_EQ(random.Next(), value);
}

TEST(RandomGenerator, ProgramWideFormsDrawFromOneState) {
    // Reseeding first makes the test independent of earlier draws from the shared generator. The
    // third draw goes through ProgramRandom directly and must continue the same sequence.
    SeedRandom(1);
    EXPECT_EQ(NextRandom(), 130);
    EXPECT_EQ(NextRandom(), 10982);
    EXPECT_EQ(ProgramRandom.Next(), 1090);
}

TEST(RandomGenerator, DrawsStayWithinFifteenBits) {
    RandomGenerator random = FreshRun();
    for (int i = 0; i < 100000; ++i) {
        const std::int32_t value = random.Next();
        // ASSERT ends the test at the first bad value instead of reporting up to 100000 failures.
        ASSERT_GE(value, 0);
        ASSERT_LE(value, 32767);
    }
}

struct OrderCase {
    std::vector<std::uint8_t> flags;
    bool randomOrder;
    std::vector<std::int32_t> expected;
};

class FirstShuffleOfARun : public testing::TestWithParam<OrderCase> {};

TEST_P(FirstShuffleOfARun, GivesThePublishedOrder) {
    const OrderCase& c = GetParam();
    RandomGenerator random = FreshRun();
    ShowOrder order;
    BuildShowOrder(order, c.flags, static_cast<std::int32_t>(c.flags.size()), c.randomOrder,
                   random);
    EXPECT_EQ(Entries(order), c.expected);
}

// Entries are image indices whose flag is nonzero, so {0, 2, 255, 0} gives {1, 2}. With flags 2
// and 5 off, the ascending order is {0, 1, 3, 4, 6, 7}, and shuffling permutes those same six
// indices. No flags, or none set, gives an empty order.
INSTANTIATE_TEST_SUITE_P(
    Orders, FirstShuffleOfARun,
    testing::Values(OrderCase{AllOn(5), true, {3, 1, 0, 2, 4}},
                    OrderCase{AllOn(10), true, {3, 6, 1, 9, 4, 5, 0, 8, 2, 7}},
                    OrderCase{{1, 1, 0, 1, 1, 0, 1, 1}, false, {0, 1, 3, 4, 6, 7}},
                    OrderCase{{1, 1, 0, 1, 1, 0, 1, 1}, true, {1, 6, 3, 7, 0, 4}},
                    OrderCase{{0, 2, 255, 0}, false, {1, 2}}, OrderCase{AllOn(1), true, {0}},
                    OrderCase{{0, 0, 0}, true, {}}, OrderCase{{}, true, {}}));

TEST(BuildShowOrder, ASecondWindowContinuesTheSequence) {
    RandomGenerator random = FreshRun();
    const auto flags = AllOn(5);
    ShowOrder first;
    ShowOrder second;
    BuildShowOrder(first, flags, 5, true, random);
    // Reusing the generator without reseeding yields a different order from the same flags.
    BuildShowOrder(second, flags, 5, true, random);
    EXPECT_EQ(Entries(second), (std::vector<std::int32_t>{2, 4, 1, 0, 3}));
}

TEST(BuildShowOrder, ShuffleDrawsExactlyAThousandValues) {
    RandomGenerator shuffled = FreshRun();
    ShowOrder order;
    // Even one image costs 1000 draws; skipping them for short lists would change every later
    // order in the run.
    BuildShowOrder(order, AllOn(1), 1, true, shuffled);
    RandomGenerator expected = FreshRun();
    for (int i = 0; i < 1000; ++i)
        (void)expected.Next();
    EXPECT_EQ(shuffled.state, expected.state);
}

TEST(BuildShowOrder, AscendingOrderDrawsNothing) {
    RandomGenerator random = FreshRun();
    ShowOrder order;
    BuildShowOrder(order, AllOn(5), 5, false, random);
    // 130 is the first value after seeding, so nothing was consumed.
    EXPECT_EQ(random.Next(), 130);
}

TEST(BuildShowOrder, ReadsOnlyTheFlagsOfLibraryImages) {
    RandomGenerator random = FreshRun();
    ShowOrder order;
    const std::vector<std::uint8_t> flags = {1, 0, 1, 1, 1};
    BuildShowOrder(order, flags, 3, false, random);
    // With a count of 3, the set flags at 3 and 4 are ignored.
    EXPECT_EQ(Entries(order), (std::vector<std::int32_t>{0, 2}));
    // An image count beyond the flags never reads past them.
    BuildShowOrder(order, flags, 99, false, random);
    // Rebuilding into the same order replaces its old entries rather than appending to them.
    EXPECT_EQ(Entries(order), (std::vector<std::int32_t>{0, 2, 3, 4}));
}

TEST(AdvanceCurrentIndex, WrapsAtTheCount) {
    ShowOrder order;
    order.count = 3;
    std::int32_t index = 0;
    std::vector<std::int32_t> seen;
    for (int i = 0; i < 7; ++i) {
        seen.push_back(index);
        AdvanceCurrentIndex(index, order);
    }
    EXPECT_EQ(seen, (std::vector<std::int32_t>{0, 1, 2, 0, 1, 2, 0}));

    order.count = 1;
    index = 0;
    AdvanceCurrentIndex(index, order);
    EXPECT_EQ(index, 0);
    // An empty order must leave the index at 0, so the wrap cannot be a plain remainder by count.
    order.count = 0;
    AdvanceCurrentIndex(index, order);
    EXPECT_EQ(index, 0);
}

} // namespace
