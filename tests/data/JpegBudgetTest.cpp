/*
 * Checks the arithmetic that judges a JPEG from a few facts about its stream: whether its scan
 * bytes can hold a picture of the claimed size, and how much memory its decode takes. No JPEG is
 * decoded here. Small helpers turn a picture's size and subsampling into block counts per
 * component, the tables combine these with the kind of stream and its byte count, and the results
 * are compared with figures worked out by hand.
 */
#include "toolkit/jpeg/JpegBudget.h"

#include <gtest/gtest.h>

using namespace quillmere;

namespace {

// Both divisions round up, first to samples and then to blocks of 8. A side of 14142 gives 14149 /
// 8 = 1768 blocks, which cover 14144 samples.
JpegComponentBlocks Blocks(int width, int height, int subsample, int sampling = 1) {
    // One component of a width x height picture, subsampled `subsample` times each way.
    const int w = (width + subsample - 1) / subsample;
    const int h = (height + subsample - 1) / subsample;
    return {(w + 7) / 8, (h + 7) / 8, sampling, sampling};
}

// A colour picture's three components: 4:4:4 (subsample 1) or 4:2:0 (subsample 2).
std::vector<JpegComponentBlocks> Colour(int width, int height, int subsample) {
    // The first component keeps the full size and carries the larger sampling factor; the other
    // two shrink instead and keep factor 1. For 16320x12240 at subsample 2 that is 2040 x 1530
    // blocks and twice 1020 x 765.
    return {Blocks(width, height, 1, subsample), Blocks(width, height, subsample),
            Blocks(width, height, subsample)};
}

std::vector<JpegComponentBlocks> Grey(int width, int height) {
    return {Blocks(width, height, 1)};
}

// The scan bytes of real streams, measured on flat pictures (the least a picture can take):
// ImageMagick's baseline and progressive files, cjpeg's arithmetic coding, and jpegtran's
// progressive scans without DC refinement, which spend one bit per block.
TEST(JpegBudget, RealFlatPicturesArePlausibleAndBombsAreNot) {
    struct Case {
        const char* name;
        std::vector<JpegComponentBlocks> components;
        bool multiScan, arithmetic;
        std::size_t scanBytes;
        bool plausible;
    };
    // The limit is a quarter of a bit per block: 8192x6144 grey has 1024 * 768 = 786432 blocks and
    // so needs 24576 bytes, and one byte fewer fails. Small pictures pass with no scan bytes at
    // all, up to 128 * 128 = 16384 blocks; 1032x1024 has 129 * 128 and fails. Arithmetic coding
    // can pack a flat picture into almost nothing, so 13 bytes pass there.
    const Case cases[] = {
        {"ImageMagick 4000x3000 baseline 4:4:4", Colour(4000, 3000, 1), false, false, 140630, true},
        {"ImageMagick 4000x3000 progressive 4:4:4", Colour(4000, 3000, 1), true, false, 141029,
         true},
        {"ImageMagick 8000x6000 progressive 4:2:0", Colour(8000, 6000, 2), true, false, 281841,
         true},
        {"ImageMagick 8000x6000 progressive grey", Grey(8000, 6000), true, false, 281643, true},
        {"jpegtran 8000x6000 progressive 4:2:0, one bit a block", Colour(8000, 6000, 2), true,
         false, 140821, true},
        {"one bit per block, greyscale 14000x14000", Grey(14000, 14000), true, false, 3062500 / 8,
         true},
        {"cjpeg 8000x6000 arithmetic 4:2:0", Colour(8000, 6000, 2), false, true, 13, true},
        {"1024x1024 cut off after its scan header", Grey(1024, 1024), false, false, 0, true},
        {"1032x1024 cut off after its scan header", Grey(1032, 1024), false, false, 0, false},
        {"14000x14000 greyscale baseline bomb", Grey(14000, 14000), false, false, 3, false},
        {"14000x14000 progressive 4:4:4 bomb", Colour(14000, 14000, 1), true, false, 571, false},
        {"200 megapixels in 10 KB", Colour(16320, 12240, 2), false, false, 10000, false},
        {"a quarter of a bit per block", Grey(8192, 6144), false, false, 1024 * 768 / 32, true},
        {"just under a quarter of a bit per block", Grey(8192, 6144), false, false,
         1024 * 768 / 32 - 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const JpegStreamFacts stream{c.components, c.multiScan, c.arithmetic, c.scanBytes};
        EXPECT_EQ(ScanCanHoldPicture(stream), c.plausible);
    }
}

TEST(JpegBudget, MemoryOfTheDecodeAgainstTheBound) {
    constexpr std::int64_t kMB = 1'000'000;
    struct Case {
        const char* name;
        std::vector<JpegComponentBlocks> components;
        bool multiScan;
        // Width, height, bytes per output pixel, and whether the pixels are palette indices.
        JpegOutputFacts output;
        std::int64_t coefficients, total; // bytes, rounded down to whole MB
        bool withinBound;
    };
    // A baseline stream buffers no coefficients, so 16320 * 3 * 12240 = 599 MB of pixels is its
    // whole cost. The progressive one adds 4681800 blocks of 128 bytes, another 599 MB, which
    // makes 1198. The bound lies between the 1800 MB that pass and the 2000 MB that do not.
    const Case cases[] = {
        {"200 MP phone photo, baseline 4:2:0",
         Colour(16320, 12240, 2),
         false,
         {16320, 12240, 3, false},
         0,
         599,
         true},
        {"200 MP progressive 4:2:0",
         Colour(16320, 12240, 2),
         true,
         {16320, 12240, 3, false},
         599,
         1198,
         true},
        {"200 MP progressive 4:4:4, sides not whole blocks",
         Colour(14142, 14142, 1),
         true,
         {14142, 14142, 3, false},
         1200,
         1800,
         true},
        {"200 MP greyscale progressive",
         Grey(16320, 12240),
         true,
         {16320, 12240, 1, false},
         399,
         599,
         true},
        {"200 MP progressive 4:4:4 as a palette: the quantiser's 24-bit copy",
         Colour(14142, 14142, 1),
         true,
         {14142, 14142, 1, true},
         1200,
         2000,
         false},
        {"200 MP baseline 4:2:0 as a palette",
         Colour(16320, 12240, 2),
         false,
         {16320, 12240, 1, true},
         0,
         799,
         true},
        {"200 MP progressive with four full components",
         {Blocks(14142, 14142, 1), Blocks(14142, 14142, 1), Blocks(14142, 14142, 1),
          Blocks(14142, 14142, 1)},
         true,
         {14142, 14142, 3, false},
         1600,
         2200,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Scan bytes enough for any picture here: only memory decides.
        const JpegStreamFacts stream{c.components, c.multiScan, false, 100'000'000};
        EXPECT_EQ(CoefficientBufferBytes(stream) / kMB, c.coefficients);
        EXPECT_EQ(DecodeBytes(stream, c.output) / kMB, c.total);
        // Compares the exact bytes, not the rounded megabytes, with the bound.
        EXPECT_EQ(DecodeBytes(stream, c.output) <= kMaxDecodeBytes, c.withinBound);
    }
}

TEST(JpegBudget, BuffersRoundToWholeBlocksSamplingUnitsAndPaddedRows) {
    // 4:2:0 luma of 3 x 3 blocks is buffered as 4 x 4; rows of 5 pixels take 16 bytes.
    const JpegStreamFacts stream{{{3, 3, 2, 2}, {2, 2, 1, 1}, {2, 2, 1, 1}}, true, false, 1000};
    // A block takes 64 coefficients of two bytes, 128 in all, so the 24 blocks come to 3072 bytes.
    EXPECT_EQ(CoefficientBufferBytes(stream), (16 + 4 + 4) * 128);
    // The same components in a single scan are decoded as they arrive, so nothing is buffered.
    EXPECT_EQ(CoefficientBufferBytes({stream.components, false, false, 1000}), 0);
    EXPECT_EQ(OutputBufferBytes({5, 3, 3, false}), 16 * 3);
    // A palette row of 5 bytes is padded to 8. The quantiser's copy adds 15 bytes a row for 16
    // rows, although the picture has only 3: 24 + 240 = 264 bytes.
    EXPECT_EQ(OutputBufferBytes({5, 3, 1, true}), 8 * 3 + 5 * 3 * 16);
}

} // namespace
