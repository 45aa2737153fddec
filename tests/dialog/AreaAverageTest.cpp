/*
 * Checks AreaAverageResample, which gives each destination pixel the mean of the source area it
 * covers, weighted by the covered fractions. Resample runs one table row and strips the row
 * padding, so expected values can be listed packed. The other tests cover buffers that are too
 * small, empty rectangles and a flat picture at many sizes. Output is filled with 0xEE beforehand
 * where bytes must be shown to stay untouched.
 */
#include "dialog/AreaAverage.h"

#include <cstddef>
#include <gtest/gtest.h>
#include <vector>

using namespace quillmere;

namespace {

struct ResampleCase {
    const char* name;
    PixelBufferLayout from;
    std::vector<std::uint8_t> source;
    PixelBufferLayout to;
    int channels;
    std::vector<std::uint8_t> expected; // rows packed, no padding
};

// Runs one case into a buffer of stride times height bytes, then copies just width times channels
// bytes from each row. For the padded colour case that is 3 of the 4 bytes, so leftover filler in
// the padding cannot disturb the comparison.
std::vector<std::uint8_t> Resample(const ResampleCase& c) {
    const std::size_t rowBytes = static_cast<std::size_t>(c.to.width) * c.channels;
    std::vector<std::uint8_t> out(c.to.stride * c.to.height, 0xEE);
    AreaAverageResample(c.source, c.from, out, c.to, c.channels);
    std::vector<std::uint8_t> packed;
    for (int y = 0; y < c.to.height; ++y) {
        const auto row = out.begin() + static_cast<std::ptrdiff_t>(y * c.to.stride);
        packed.insert(packed.end(), row, row + static_cast<std::ptrdiff_t>(rowBytes));
    }
    return packed;
}

// Every expected value is worked out by hand from the covered fractions.
const ResampleCase kCases[] = {
    {"2x2 to 1x1 is the mean", {2, 2, 2}, {0, 10, 20, 30}, {1, 1, 1}, 1, {15}},
    // Destination 0 covers source [0, 1.5): (0 * 1 + 30 * 0.5) / 1.5 = 10;
    // destination 1 covers [1.5, 3): (30 * 0.5 + 90 * 1) / 1.5 = 70.
    {"3 to 2 weighs half pixels", {3, 1, 3}, {0, 30, 90}, {2, 1, 2}, 1, {10, 70}},
    {"3 to 2 vertically", {1, 3, 1}, {0, 30, 90}, {1, 2, 1}, 1, {10, 70}},
    // Enlarging: the middle one covers a third of each source pixel: (0 + 90) / 2 = 45.
    {"2 to 3 enlarges", {2, 1, 2}, {0, 90}, {3, 1, 3}, 1, {0, 45, 90}},
    {"1x1 to 3x2 repeats", {1, 1, 1}, {77}, {3, 2, 3}, 1, {77, 77, 77, 77, 77, 77}},
    {"a half rounds up", {2, 1, 2}, {0, 1}, {1, 1, 1}, 1, {1}},
    {"same size copies", {2, 2, 2}, {1, 2, 3, 4}, {2, 2, 2}, 1, {1, 2, 3, 4}},
    // Padding bytes (255) after each row must not count.
    {"colour with padded rows",
     {2, 1, 8},
     {10, 20, 30, 30, 40, 50, 255, 255},
     {1, 1, 4},
     3,
     {20, 30, 40}},
    // 4 x 2 to 2 x 1: each destination pixel is the mean of a 2 x 2 block.
    {"blocks", {4, 2, 4}, {0, 4, 100, 200, 8, 12, 50, 10}, {2, 1, 2}, 1, {6, 90}},
};

TEST(AreaAverage, HandComputedCases) {
    for (const ResampleCase& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Resample(c), c.expected);
    }
}

// A 2 x 2 source with stride 2 needs four bytes but gets three; then a 2 x 3 destination needs six
// but gets four. Both calls must return without writing a byte.
TEST(AreaAverage, BuffersTooSmallForTheirRectanglesAreLeftAlone) {
    std::vector<std::uint8_t> source{1, 2, 3};
    std::vector<std::uint8_t> out(4, 0xEE);
    AreaAverageResample(source, {2, 2, 2}, out, {2, 2, 2}, 1);
    EXPECT_EQ(out, std::vector<std::uint8_t>(4, 0xEE));
    AreaAverageResample(std::vector<std::uint8_t>{1, 2, 3, 4}, {2, 2, 2}, out, {2, 3, 2}, 1);
    EXPECT_EQ(out, std::vector<std::uint8_t>(4, 0xEE));
}

TEST(AreaAverage, EmptyRectanglesDoNothing) {
    std::vector<std::uint8_t> source{1, 2, 3, 4};
    std::vector<std::uint8_t> out(4, 0xEE);
    AreaAverageResample(source, {2, 2, 2}, out, {0, 2, 0}, 1);
    AreaAverageResample(source, {2, 0, 2}, out, {2, 2, 2}, 1);
    EXPECT_EQ(out, std::vector<std::uint8_t>(4, 0xEE));
}

// None of the widths or heights above 1, apart from the height 61 itself, divides the source
// evenly, so the weights are fractions. They still have to add up to a full pixel, or 200 would
// drift.
TEST(AreaAverage, AFlatPictureStaysFlatAtAnySize) {
    const std::vector<std::uint8_t> source(std::size_t{97} * 61, 200);
    for (int w : {1, 13, 60, 183, 250})
        for (int h : {1, 7, 61, 140}) {
            std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * h);
            AreaAverageResample(source, {97, 61, 97}, out, {w, h, static_cast<std::size_t>(w)}, 1);
            ASSERT_EQ(out, std::vector<std::uint8_t>(out.size(), 200)) << w << " x " << h;
        }
}

} // namespace
