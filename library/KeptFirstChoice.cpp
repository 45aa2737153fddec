/*
 * Fills the room in two steps, marked pictures first and ChoosePictures for what is left, then
 * restores the order given.
 */
#include "library/KeptFirstChoice.h"

#include <algorithm>

namespace quillmere {

std::vector<std::size_t> ChoosePicturesKeeping(std::size_t count, std::size_t limit,
                                               ChoiceRule rule,
                                               const std::vector<std::int64_t>& modified,
                                               const std::vector<bool>& keep) {
    std::vector<std::size_t> chosen;
    std::vector<std::size_t> others;
    std::vector<std::int64_t> othersModified;
    for (std::size_t i = 0; i < count; ++i) {
        if (keep[i] && chosen.size() < limit) {
            chosen.push_back(i);
        } else {
            others.push_back(i);
            othersModified.push_back(rule == ChoiceRule::Newest ? modified[i] : 0);
        }
    }
    // ChoosePictures answers with positions within `others`, so each is mapped back: with `others`
    // {0, 2, 3}, an answer of 1 is picture 2. `chosen` never exceeds `limit`, so the subtraction
    // cannot wrap.
    for (const std::size_t index :
         ChoosePictures(others.size(), limit - chosen.size(), rule, othersModified))
        chosen.push_back(others[index]);
    std::sort(chosen.begin(), chosen.end());
    return chosen;
}

} // namespace quillmere
