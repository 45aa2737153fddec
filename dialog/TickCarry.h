#pragma once
// The image ticks across a rebuild of the library. Pure logic: no toolkit, no OS.
#include <cstdint>
#include <span>
#include <vector>

namespace quillmere {

// The tick of each new entry: an entry whose bytes equal an old entry's keeps that entry's tick
// (equal old entries are matched in order, each once), any other entry is ticked (1). `oldTicks`
// holds one tick per old entry; a missing tick counts as 1.
std::vector<std::uint8_t> CarryTicks(const std::vector<std::span<const std::uint8_t>>& oldEntries,
                                     const std::vector<std::uint8_t>& oldTicks,
                                     const std::vector<std::span<const std::uint8_t>>& newEntries);

} // namespace quillmere
