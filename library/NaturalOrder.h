#pragma once
// The order people expect for file names: runs of digits compare by their value, so "IMG_2" comes
// before "IMG_10". Pure logic: no toolkit, no OS.
#include <string_view>

namespace quillmere {

// True when `a` sorts before `b`. Letters compare without regard to ASCII case, digit runs by value
// (leading zeros aside); names equal so far are ordered by their bytes, so the order is total and
// two different names never tie.
bool NaturalLess(std::string_view a, std::string_view b);

} // namespace quillmere
