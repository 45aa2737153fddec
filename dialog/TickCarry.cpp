/*
 * Decides the tick of each new library entry by looking up its bytes among the old entries. Each
 * match uses up one old entry, so duplicates pair off in order: old A, A, B with ticks 1, 0, 1 and
 * new A, C, A give 1, 1, 0. The lookup keys are views into the callers' bytes, which must stay in
 * place during the call.
 */
#include "dialog/TickCarry.h"

#include <algorithm>
#include <functional>
#include <string_view>
#include <unordered_map>

namespace quillmere {

namespace {

std::string_view View(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

} // namespace

std::vector<std::uint8_t> CarryTicks(const std::vector<std::span<const std::uint8_t>>& oldEntries,
                                     const std::vector<std::uint8_t>& oldTicks,
                                     const std::vector<std::span<const std::uint8_t>>& newEntries) {
    // Old entries by their bytes, each list in library order; a match takes the list's front.
    std::unordered_multimap<std::string_view, std::size_t> unmatched;
    for (std::size_t i = oldEntries.size(); i-- > 0;)
        unmatched.emplace(View(oldEntries[i]), i);
    std::vector<std::uint8_t> ticks;
    ticks.reserve(newEntries.size());
    for (const auto entry : newEntries) {
        auto [first, last] = unmatched.equal_range(View(entry));
        if (first == last) {
            ticks.push_back(1);
            continue;
        }
        // The multimap promises no order among equal keys, so the lowest old position is searched
        // for explicitly.
        const auto earliest = std::min_element(
            first, last, [](const auto& a, const auto& b) { return a.second < b.second; });
        const std::size_t old = earliest->second;
        unmatched.erase(earliest);
        ticks.push_back(old < oldTicks.size() ? (oldTicks[old] != 0 ? 1 : 0) : 1);
    }
    return ticks;
}

} // namespace quillmere
