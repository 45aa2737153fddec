/*
 * Names, describes and applies the rules for cutting a list of pictures down to a limit. Whichever
 * rule applies, the result is a list of ascending positions, so the pictures keep the order they
 * were given in.
 */
#include "library/PictureChoice.h"

#include <algorithm>
#include <numeric>

namespace quillmere {

std::optional<ChoiceRule> ParseChoiceRule(std::string_view text) {
    if (text == "spread")
        return ChoiceRule::Spread;
    if (text == "first")
        return ChoiceRule::First;
    if (text == "newest")
        return ChoiceRule::Newest;
    return std::nullopt;
}

std::string DescribeChoiceRule(ChoiceRule rule) {
    switch (rule) {
    case ChoiceRule::First:
        return "the first ones in the order given";
    case ChoiceRule::Newest:
        return "the most recently modified ones";
    case ChoiceRule::Spread:
        break;
    }
    return "spread evenly over the order given";
}

std::vector<std::size_t> ChoosePictures(std::size_t count, std::size_t limit, ChoiceRule rule,
                                        const std::vector<std::int64_t>& modified) {
    std::vector<std::size_t> chosen;
    if (count <= limit || rule == ChoiceRule::First) {
        chosen.resize(std::min(count, limit));
        std::iota(chosen.begin(), chosen.end(), std::size_t{0});
        return chosen;
    }
    // With `count` 10 and `limit` 4 the positions are 0, 2, 5 and 7. With `limit` 0 the loop body
    // never runs, so nothing is divided by zero.
    if (rule == ChoiceRule::Spread) {
        // Position i * count / limit: strictly increasing since count > limit, the first picture
        // always in, the last gap at most one picture longer than the others.
        for (std::size_t i = 0; i < limit; ++i)
            chosen.push_back(i * count / limit);
        return chosen;
    }
    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Newest first; the stable sort leaves equal times in position order. Times {5, 9, 5, 7} with
    // `limit` 3 give 1, 3, 0, so position 0 wins the tie over 2.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return modified[a] > modified[b]; });
    chosen.assign(order.begin(), order.begin() + static_cast<long>(limit));
    // Back from order of time to the order given: 1, 3, 0 becomes 0, 1, 3.
    std::sort(chosen.begin(), chosen.end());
    return chosen;
}

} // namespace quillmere
