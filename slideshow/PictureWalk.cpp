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

std::int32_t PictureWalk::Upcoming() const {
    if (order_.count <= 0)
        return -1;
    return order_.entries[static_cast<std::size_t>(currentIndex_)];
}

} // namespace quillmere
