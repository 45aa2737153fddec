#pragma once
// Which library picture each image tick shows: the walk through a show order, and the record of
// the pictures known to fail to decode. Shared by the slideshow window and the hack. Pure logic:
// no toolkit, no OS.
#include "slideshow/ShowOrder.h"

#include <cstdint>
#include <set>

namespace quillmere {

class PictureWalk {
public:
    // `order` is read at every step and must outlive the walk.
    explicit PictureWalk(const ShowOrder& order) : order_(order) {}

    // The tick: returns the library position of the entry whose turn it is and advances the index
    // past it. Every entry has its turn in every round, an undrawable one too (the views draw it
    // black: check Undrawable). -1, leaving the index alone, when the order is empty.
    std::int32_t Next();
    // The position the next call of Next will return, without moving; -1 when the order is empty.
    std::int32_t Upcoming() const;

    // `position` failed to decode: for the rest of the show it is drawn black in its turns and
    // never decoded again.
    void MarkUndrawable(std::int32_t position) { undrawable_.insert(position); }
    bool Undrawable(std::int32_t position) const { return undrawable_.contains(position); }

    // The index into the order of the entry whose turn comes next.
    std::int32_t CurrentIndex() const { return currentIndex_; }
    // Puts the walk at `index` of the order, counted round it (any integer: negative ones from its
    // end); with an empty order the index stays 0.
    void MoveTo(std::int32_t index);

private:
    const ShowOrder& order_;
    std::int32_t currentIndex_ = 0;
    std::set<std::int32_t> undrawable_;
};

} // namespace quillmere
