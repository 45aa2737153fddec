/*
 * Steps and repositions an index into the show order, checking for an empty order before any entry
 * is read.
 */
#include "slideshow/PictureWalk.h"

#include <cstddef>

namespace quillmere {

std::int32_t PictureWalk::Next() {
    if (order_.count <= 0)
        return -1;
    const std::int32_t position = order_.entries[static_cast<std::size_t>(currentIndex_)];
    AdvanceCurrentIndex(currentIndex_, order_);
    return position;
}

void PictureWalk::MoveTo(std::int32_t index) {
    if (order_.count <= 0) {
        currentIndex_ = 0;
        return;
    }
    // C++ remainders keep the sign: with 5 entries, -1 becomes 4 and 7 becomes 2.
    currentIndex_ = ((index % order_.count) + order_.count) % order_.count;
}

std::int32_t PictureWalk::Upcoming() const {
    if (order_.count <= 0)
        return -1;
    return order_.entries[static_cast<std::size_t>(currentIndex_)];
}

} // namespace quillmere
