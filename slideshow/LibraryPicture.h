#pragma once
// A library picture by its position, for the windows that show the library.
#include "data/ImageLibrary.h"

#include <cstddef>
#include <cstdint>

namespace quillmere {

// The picture at library position `position` of ImageLibrary; null when the library is not loaded
// or holds no such position (negative ones included). Valid until the library is freed.
inline const JpegImage* LibraryPicture(std::int32_t position) {
    if (!ImageLibrary.IsLoaded() || position < 0 ||
        static_cast<std::size_t>(position) >= ImageLibrary.images->size())
        return nullptr;
    return &(*ImageLibrary.images)[static_cast<std::size_t>(position)];
}

} // namespace quillmere
