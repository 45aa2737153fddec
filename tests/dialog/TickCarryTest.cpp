/*
 * Checks how ticks pass from an old list of entries to a new one: entries are matched by their
 * bytes, wherever they stand, and an entry without an old match starts ticked.
 */
#include "dialog/TickCarry.h"

#include <gtest/gtest.h>

#include <string>

using namespace quillmere;

namespace {

// The spans only point into `texts`, so the caller's strings must outlive the result.
std::vector<std::span<const std::uint8_t>> Entries(const std::vector<std::string>& texts) {
    std::vector<std::span<const std::uint8_t>> entries;
    entries.reserve(texts.size());
    for (const std::string& text : texts)
        entries.emplace_back(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    return entries;
}

// In "duplicates" the old "A" entries at 0 and 3 hand on 0 and 1 in turn. In "ticks missing" the
// match is at index 2 but only one tick exists, so the entry counts as ticked.
TEST(TickCarry, SameBytesKeepTheirTickNewOnesAreTicked) {
    const std::vector<std::string> before = {"A", "B", "C", "A", ""};
    const struct {
        const char* name;
        std::vector<std::string> after;
        std::vector<std::uint8_t> oldTicks, expected;
    } cases[] = {
        {"unchanged", before, {0, 1, 0, 1, 0}, {0, 1, 0, 1, 0}},
        {"reordered", {"C", "B", "A"}, {0, 1, 0, 1, 0}, {0, 1, 0}},
        {"new and kept", {"N", "B", "M"}, {0, 0, 0, 0, 0}, {1, 0, 1}},
        // Equal old entries are matched in order, each once; a third copy is new.
        {"duplicates", {"A", "A", "A"}, {0, 1, 0, 1, 0}, {0, 1, 1}},
        {"empty entry", {""}, {1, 1, 1, 1, 0}, {0}},
        {"ticks missing", {"C"}, {0}, {1}},
        {"nothing before", {"X"}, {}, {1}},
    };
    for (const auto& c : cases) {
        const auto& old =
            std::string(c.name) == "nothing before" ? std::vector<std::string>{} : before;
        const std::vector<std::string> after = c.after;
        EXPECT_EQ(CarryTicks(Entries(old), c.oldTicks, Entries(after)), c.expected) << c.name;
    }
}

} // namespace
