#include "data/LibraryLease.h"

#include "data/ImageLibrary.h"

#include <utility>

namespace quillmere {

LibraryLease::LibraryLease(Take take, const std::function<void()>& load) {
    if (take == Take::UseLoadedOrLoad && ImageLibrary.IsLoaded())
        return;
    if (load)
        load();
    else
        LoadImageLibrary();
    // Only once the load went through: a load that threw left nothing to free.
    owns_ = true;
}

LibraryLease::~LibraryLease() {
    Release();
}

void LibraryLease::Release() noexcept {
    if (!owns_)
        return;
    owns_ = false;
    FreeImageLibrary();
}

bool LibraryLease::Adopt(std::vector<JpegImage> images) noexcept {
    if (!owns_ && ImageLibrary.IsLoaded())
        return false;
    // Installing replaces the old images in one move; nothing runs between the two.
    InstallImageLibrary(std::move(images));
    owns_ = true;
    return true;
}

} // namespace quillmere
