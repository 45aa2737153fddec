#pragma once
// The show order and the pseudo-random generator that shuffles it. Pure logic: no toolkit, no OS.
#include <array>
#include <cstdint>
#include <span>

namespace quillmere {

// A linear congruential generator: state = state * 22695477 + 1 (mod 2^32); a draw is bits 16..30.
struct RandomGenerator {
    std::uint32_t state = 0;

    void Seed(std::uint32_t seed); // state = seed, then one draw that is dropped
    std::int32_t Next();           // 0..32767
};

// The program-wide generator, seeded once with 1 at start-up.
extern RandomGenerator ProgramRandom;

inline constexpr int ShowOrderCapacity = 20480;

} // namespace quillmere

void SeedRandom(std::uint32_t seed);
std::int32_t NextRandom();

struct ShowOrder {
    std::int32_t count = 0; // entries in use
    std::array<std::int32_t, quillmere::ShowOrderCapacity>
        entries{}; // library positions, display order
};

// Fills `order` with every position i < imageCount whose flag is non-zero, ascending, then, when
// `randomOrder`, makes 500 exchanges of entries p and q drawn from `random` (1000 draws). An order
// with no entry is left empty and draws nothing, since there is nothing to exchange.
// imageCount is clamped to the flags available.
void BuildShowOrder(ShowOrder& order, std::span<const std::uint8_t> imageEnabled,
                    std::int32_t imageCount, bool randomOrder, quillmere::RandomGenerator& random);

// currentIndex + 1, back to 0 at order.count.
void AdvanceCurrentIndex(std::int32_t& currentIndex, const ShowOrder& order);
