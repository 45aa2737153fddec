#pragma once
// A window's hold on the program-wide ImageLibrary: who loaded the store frees it, exactly once.
// The settings dialog loads its own and frees it at closing; a slideshow window uses the store it
// finds loaded (the dialog's, for a preview) and loads, and then frees, one only when none is.
//
// A lease that owns the store frees it at Release or at its end, whichever comes first; one that
// borrows a store loaded by another window never frees it. The lease is for the UI thread, like
// the store.
#include "data/JpegImage.h"

#include <functional>
#include <vector>

namespace quillmere {

class LibraryLease {
public:
    // How a window comes by the library.
    enum class Take {
        // Borrows the store when it is loaded; otherwise loads it and owns it.
        UseLoadedOrLoad,
        // Always loads the store (replacing any loaded one) and owns it.
        Load,
    };
    // The loader LoadImageLibrary; `load` may put its own in place (for what a missing or
    // unreadable file means to the caller). A loader leaves the store loaded, or throws leaving it
    // not loaded; its error travels on and the lease then owns nothing.
    explicit LibraryLease(Take take, const std::function<void()>& load = {});
    // Holds nothing (a follower's view of another window's library).
    LibraryLease() = default;
    // Release.
    ~LibraryLease();
    LibraryLease(const LibraryLease&) = delete;
    LibraryLease& operator=(const LibraryLease&) = delete;

    // This lease loaded the store and has not given it back yet.
    bool Owns() const { return owns_; }
    // Frees the store when this lease owns it; later calls do nothing.
    void Release() noexcept;
    // Makes `images` (a library already read and checked: ReadLibraryImages) the loaded store,
    // owned by this lease from now on. The store it replaces is freed only when this lease owned
    // it; a borrowed one is left alone and false returned, `images` then dropped. Throws nothing,
    // and the store is never seen not loaded between the old and the new.
    bool Adopt(std::vector<JpegImage> images) noexcept;

private:
    bool owns_ = false;
};

} // namespace quillmere
