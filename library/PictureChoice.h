#pragma once
// Which pictures go into a library when more are given than it holds. Pure logic: no toolkit, no
// OS.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere {

enum class ChoiceRule {
    Spread, // evenly spread over the order given: every (count / limit)-th picture
    First,  // the first `limit` in the order given
    Newest, // the `limit` most recently modified, kept in the order given
};

// "spread", "first" or "newest"; nothing otherwise.
std::optional<ChoiceRule> ParseChoiceRule(std::string_view text);

// One sentence naming the rule, for example "spread evenly over the order given".
std::string DescribeChoiceRule(ChoiceRule rule);

// The positions (ascending) of the pictures to keep out of `count`: all of them when `count` is at
// most `limit`, else exactly `limit` of them by `rule`. `modified` holds each picture's
// modification time (any unit, later is larger) and is read only for Newest, where it must hold
// `count` values; ties go to the earlier position.
std::vector<std::size_t> ChoosePictures(std::size_t count, std::size_t limit, ChoiceRule rule,
                                        const std::vector<std::int64_t>& modified);

} // namespace quillmere
