#pragma once
// Choosing which pictures go into a library when more are given than it holds, keeping some first
// (for the settings dialog: the pictures the user ticked). Pure logic: no toolkit, no OS.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "library/PictureChoice.h"

namespace quillmere {

// The positions (ascending) of the pictures to keep out of `count`: every position marked in
// `keep` first (the earliest ones when more are marked than `limit`), then the rest of the
// `limit` out of the unmarked ones by `rule`, as ChoosePictures chooses among them. `keep` and
// `modified` hold `count` values (`modified` read only for Newest). All of them when `count` is
// at most `limit`.
std::vector<std::size_t> ChoosePicturesKeeping(std::size_t count, std::size_t limit,
                                               ChoiceRule rule,
                                               const std::vector<std::int64_t>& modified,
                                               const std::vector<bool>& keep);

} // namespace quillmere
