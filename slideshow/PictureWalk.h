#pragma once
// Which library picture each image tick shows: the walk through a show order that passes over the
// pictures known to fail to decode. Shared by the slideshow window and the hack. Pure logic: no
// toolkit, no OS.
#include "slideshow/ShowOrder.h"

#include <cstdint>
#include <set>

namespace quillmere {

class PictureWalk {
public:
    // `order` is read at every step and must outlive the walk.
    explicit PictureWalk(const ShowOrder& order) : order_(order) {}

    // The tick: passes over the undrawable entries from the current index (at most one round),
    // returns the library position found there and advances the index past it. When every entry is
    // undrawable the position returned is one of them (check Undrawable). -1, leaving the index
    // alone, when the order is empty.
    std::int32_t Next();
    // The position the next call of Next will return, without moving; -1 when the order is empty.
    std::int32_t Upcoming() const;

    // `position` failed to decode: later steps pass over it for the rest of the show.
    void MarkUndrawable(std::int32_t position) { undrawable_.insert(position); }
    bool Undrawable(std::int32_t position) const { return undrawable_.contains(position); }

    // The index into the order of the entry whose turn comes next (before passing over).
    std::int32_t CurrentIndex() const { return currentIndex_; }
    // Puts the walk at `index` of the order, counted round it (any integer: negative ones from its
    // end); with an empty order the index stays 0.
    void MoveTo(std::int32_t index);

private:
    // From `index`, the first entry that is not undrawable, trying at most count - 1 steps.
    std::int32_t SkipUndrawable(std::int32_t index) const;

    const ShowOrder& order_;
    std::int32_t currentIndex_ = 0;
    std::set<std::int32_t> undrawable_;
};

} // namespace quillmere
