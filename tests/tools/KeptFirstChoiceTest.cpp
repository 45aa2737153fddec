// Choosing the library's pictures with some kept first: the marked ones always in, the rule over
// the rest, the limit exact.
#include "library/KeptFirstChoice.h"

#include <gtest/gtest.h>

using namespace quillmere;

TEST(KeptFirstChoice, MarkedPicturesGoInFirstAndTheRuleFillsTheRest) {
    const std::vector<std::int64_t> modified = {50, 10, 90, 90, 20, 70, 30};
    const std::vector<bool> none(7, false);
    const std::vector<bool> oneAndSix = {false, true, false, false, false, false, true};
    const std::vector<bool> all(7, true);
    const struct {
        ChoiceRule rule;
        std::size_t limit;
        std::vector<bool> keep;
        std::vector<std::size_t> expected;
    } cases[] = {
        // Nothing marked: the rule alone, as ChoosePictures.
        {ChoiceRule::Spread, 3, none, {0, 2, 4}},
        {ChoiceRule::Newest, 3, none, {2, 3, 5}},
        // 1 and 6 are in whatever the rule would take; the rule chooses among the other five.
        {ChoiceRule::First, 3, oneAndSix, {0, 1, 6}},
        {ChoiceRule::Newest, 4, oneAndSix, {1, 2, 3, 6}},
        {ChoiceRule::Spread, 4, oneAndSix, {0, 1, 3, 6}},
        // Exactly the marked ones.
        {ChoiceRule::Spread, 2, oneAndSix, {1, 6}},
        // More marked than fit: the earliest of them.
        {ChoiceRule::Newest, 3, all, {0, 1, 2}},
        {ChoiceRule::Spread, 1, oneAndSix, {1}},
        // All fit: all of them.
        {ChoiceRule::Spread, 7, oneAndSix, {0, 1, 2, 3, 4, 5, 6}},
        {ChoiceRule::First, 9, none, {0, 1, 2, 3, 4, 5, 6}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChoosePicturesKeeping(modified.size(), c.limit, c.rule, modified, c.keep),
                  c.expected)
            << DescribeChoiceRule(c.rule) << " " << c.limit;
}
