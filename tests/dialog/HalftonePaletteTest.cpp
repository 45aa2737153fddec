/*
 * Checks a 256-colour palette and the lookup of the nearest entry in it. The first test fixes the
 * layout, the second looks up the palette's own colours, and the last compares the lookup with a
 * brute-force search over a grid of colours.
 */
#include "dialog/HalftonePalette.h"

#include <gtest/gtest.h>
#include <set>

using namespace quillmere;

namespace {

// Squared distance orders colours as the true distance does, and its largest value, 3 * 255 * 255
// = 195075, fits an int.
int Distance(int r, int g, int b, std::uint32_t entry) {
    const int dr = r - static_cast<int>((entry >> 16) & 0xFF);
    const int dg = g - static_cast<int>((entry >> 8) & 0xFF);
    const int db = b - static_cast<int>(entry & 0xFF);
    return dr * dr + dg * dg + db * db;
}

TEST(HalftonePalette, CubeThenExtraGreysAllDistinctAndOpaque) {
    const auto& palette = HalftonePalette();
    EXPECT_EQ(palette[0], 0xFF000000u);
    // Blue changes fastest, in steps of 0x33. Six levels per channel give 6 * 6 * 6 = 216 entries,
    // so white sits at 215.
    EXPECT_EQ(palette[1], 0xFF000033u);
    EXPECT_EQ(palette[215], 0xFFFFFFFFu);
    EXPECT_EQ(std::set<std::uint32_t>(palette.begin(), palette.end()).size(), 256u);
    for (int i = 216; i < 256; ++i) {
        const std::uint32_t c = palette[static_cast<std::size_t>(i)];
        EXPECT_EQ(c >> 24, 0xFFu);
        EXPECT_EQ((c >> 16) & 0xFF, c & 0xFF) << i;
        EXPECT_EQ((c >> 8) & 0xFF, c & 0xFF) << i;
        // The extra greys rise strictly; 216 is skipped because the entry before it is the cube's
        // white.
        if (i > 216) {
            EXPECT_LT(palette[static_cast<std::size_t>(i - 1)] & 0xFF, c & 0xFF) << i;
        }
    }
}

TEST(HalftonePalette, EveryEntryMapsToItself) {
    const auto& palette = HalftonePalette();
    for (int i = 0; i < 256; ++i) {
        const std::uint32_t c = palette[static_cast<std::size_t>(i)];
        // An exact index can be demanded only because the 256 entries are distinct.
        EXPECT_EQ(NearestHalftoneIndex((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF), i);
    }
}

TEST(HalftonePalette, NearestAgreesWithAFullSearch) {
    const auto& palette = HalftonePalette();
    for (int r = 0; r < 256; r += 5)
        for (int g = 0; g < 256; g += 7)
            for (int b = 0; b < 256; b += 11) {
                int best = Distance(r, g, b, palette[0]);
                for (std::uint32_t c : palette)
                    best = std::min(best, Distance(r, g, b, c));
                const std::uint8_t got =
                    NearestHalftoneIndex(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                                         static_cast<std::uint8_t>(b));
                // Distances are compared, not indices, so either of two equally near entries
                // passes.
                ASSERT_EQ(Distance(r, g, b, palette[got]), best) << r << "," << g << "," << b;
            }
}

} // namespace
