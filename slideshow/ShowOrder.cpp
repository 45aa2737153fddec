/*
 * Lists the enabled library positions and, if asked, shuffles them; the shuffle depends only on
 * the generator's state, so equal seeds and inputs give equal orders.
 */
#include "slideshow/ShowOrder.h"

#include <algorithm>
#include <utility>

using namespace quillmere;

RandomGenerator quillmere::ProgramRandom;

void quillmere::RandomGenerator::Seed(std::uint32_t seed) {
    state = seed;
    (void)Next();
}

std::int32_t quillmere::RandomGenerator::Next() {
    // Unsigned arithmetic wraps modulo 2^32; from state 1 the next state is 22695478, which draws
    // 346.
    state = state * 22695477u + 1u;
    return static_cast<std::int32_t>((state >> 16) & 0x7FFFu);
}

void SeedRandom(std::uint32_t seed) {
    ProgramRandom.Seed(seed);
}

std::int32_t NextRandom() {
    return ProgramRandom.Next();
}

void BuildShowOrder(ShowOrder& order, std::span<const std::uint8_t> imageEnabled,
                    std::int32_t imageCount, bool randomOrder, RandomGenerator& random) {
    // Bounded by both the flags and the capacity, so no index below runs past either array; a
    // negative count gives 0.
    const std::int32_t limit = std::clamp<std::int32_t>(
        imageCount, 0,
        static_cast<std::int32_t>(std::min<std::size_t>(imageEnabled.size(), ShowOrderCapacity)));
    order.count = 0;
    for (std::int32_t i = 0; i < limit; ++i) {
        if (imageEnabled[static_cast<std::size_t>(i)] != 0)
            order.entries[static_cast<std::size_t>(order.count++)] = i;
    }
    // The empty case must leave here, since the draws below are taken modulo count.
    if (!randomOrder || order.count == 0)
        return;
    for (int exchange = 0; exchange < 500; ++exchange) {
        const std::int32_t p = random.Next() % order.count;
        const std::int32_t q = random.Next() % order.count;
        std::swap(order.entries[static_cast<std::size_t>(p)],
                  order.entries[static_cast<std::size_t>(q)]);
    }
}

void AdvanceCurrentIndex(std::int32_t& currentIndex, const ShowOrder& order) {
    ++currentIndex;
    if (currentIndex >= order.count)
        currentIndex = 0;
}
