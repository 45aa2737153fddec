/*
 * Checks that the decoder refuses pictures for what their headers claim, before memory is spent on
 * them, and still decodes large genuine ones. Small fixture streams are given a false frame size;
 * the header checks run on them first, then the decode calls, whose refusal must carry libjpeg's
 * too-big code. Peak memory is compared before and after, because a peak still shows a large
 * buffer that was filled and freed again.
 */
#include "toolkit/jpeg/JpegDecoder.h"

#include "JpegFixtures.h"
#include "toolkit/ToolkitError.h"
#include "toolkit/jpeg/JpegEncoder.h"

#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <sys/resource.h>
// after jpeglib.h, which it needs
#include <jerror.h>

using namespace quillmere;

namespace {

const std::string kTooBig = "JPEG error #" + std::to_string(JERR_IMAGE_TOO_BIG);

// Turns the outcome of `work` into text that can be compared. Only ToolkitError is caught; another
// exception type passes through and fails the test.
std::string ErrorOf(const std::function<void()>& work) {
    try {
        work();
    } catch (const ToolkitError& error) {
        return error.what();
    }
    return "no error";
}

// The process's peak resident memory so far, in MB.
long PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux reports ru_maxrss in kilobytes. It is a high-water mark that does not fall, so a
    // difference of two readings shows only growth beyond the highest point so far.
    return usage.ru_maxrss / 1024;
}

// The stream with every component's sampling factors in its frame header set to 1x1.
std::vector<std::uint8_t> WithFullResolutionColour(std::vector<std::uint8_t> jpeg) {
    // Starts after the two-byte start-of-image marker and looks for a baseline (C0) or progressive
    // (C2) frame header. Counted from the marker, the number of components is at offset 9,
    // followed by three bytes for each: id, sampling factors, table number. The sampling bytes of
    // three components are therefore at offsets 11, 14 and 17.
    for (std::size_t i = 2; i + 9 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2)) {
            for (int c = 0; c < jpeg[i + 9]; ++c)
                jpeg[i + 11 + 3 * static_cast<std::size_t>(c)] = 0x11;
            break;
        }
    return jpeg;
}

QImage Flat(int w, int h, bool greyscale) {
    QImage image(w, h, greyscale ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    image.fill(QColor(58, 110, 165));
    return image;
}

TEST(DecodeBounds, BombsAreRefusedBeforeAnyLargeAllocation) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> jpeg;
        int w, h;
    };
    const Case cases[] = {
        {"greyscale baseline, 14000x14000",
         fixtures::WithClaimedSize(fixtures::Jpeg(16, 16, true, false), 14000, 14000), 14000,
         14000},
        {"colour progressive 4:4:4, 14000x14000",
         WithFullResolutionColour(
             fixtures::WithClaimedSize(fixtures::Jpeg(16, 16, false, true), 14000, 14000)),
         14000, 14000},
        {"colour baseline, 16320x12240",
         fixtures::WithClaimedSize(fixtures::Jpeg(64, 48), 16320, 12240), 16320, 12240},
    };
    const long before = PeakMegabytes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fewer than 2000 bytes claim 196 million pixels (14000 x 14000) or nearly 200 million
        // (16320 x 12240).
        ASSERT_LT(c.jpeg.size(), 2000u);
        const JpegHeader header = ReadJpegHeader(c.jpeg);
        EXPECT_EQ(header.width, c.w);
        EXPECT_EQ(header.height, c.h);
        EXPECT_FALSE(header.plausible);
        EXPECT_LE(header.decodeBytes, kMaxDecodeBytes); // refused for its bytes, not its size
        EXPECT_FALSE(WithinDecodeLimits(header));
        EXPECT_EQ(ErrorOf([&] { DecodeJpeg(c.jpeg, false); }), kTooBig);
        EXPECT_EQ(ErrorOf([&] { DecodeJpeg(c.jpeg, true); }), kTooBig);
        EXPECT_EQ(ErrorOf([&] { DecodeJpegExact(c.jpeg); }), kTooBig);
    }
    EXPECT_LT(PeakMegabytes() - before, 50);
}

TEST(DecodeBounds, LargeFlatPicturesStillDecode) {
    struct Case {
        bool greyscale, progressive;
    };
    for (const Case c : {Case{false, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(std::string(c.greyscale ? "greyscale" : "colour") +
                     (c.progressive ? " progressive" : " baseline"));
        const auto jpeg = EncodeJpeg(Flat(4000, 3000, c.greyscale), 90, c.progressive);
        const JpegHeader header = ReadJpegHeader(jpeg);
        EXPECT_TRUE(header.plausible);
        EXPECT_TRUE(WithinDecodeLimits(header));
        const QImage image = DecodeJpeg(jpeg, false);
        EXPECT_EQ(image.size(), QSize(4000, 3000));
        // The grey level expected is the luma of the fill colour: 0.299 x 58 + 0.587 x 110 + 0.114
        // x 165 = 100.7. The tolerance of 4 allows for JPEG's losses.
        EXPECT_NEAR(QColor(image.pixel(2000, 1500)).blue(), c.greyscale ? 101 : 165, 4);
    }
}

TEST(DecodeBounds, PaletteOutputBeyondTheBoundIsRefusedBeforeAllocating) {
    // A plausible (padded) progressive 4:4:4 stream of 200 megapixels: 1.8 GB in 24-bit colour,
    // within the bound; as a palette the quantiser's 24-bit copy takes it to 2.0 GB.
    auto jpeg = WithFullResolutionColour(
        fixtures::WithClaimedSize(fixtures::Jpeg(16, 16, false, true), 20000, 10000));
    // The zero bytes go after the stream, so the header fields stay as they were and only the
    // length grows.
    jpeg.resize(jpeg.size() + 100'000);
    const JpegHeader header = ReadJpegHeader(jpeg);
    EXPECT_TRUE(header.plausible);
    EXPECT_GT(header.decodeBytes, 1'790'000'000);
    EXPECT_TRUE(WithinDecodeLimits(header));
    const long before = PeakMegabytes();
    // WithinDecodeLimits is not told which output is wanted and accepts this header, so the
    // refusal must come from the decode call, which knows about the palette.
    EXPECT_EQ(ErrorOf([&] { DecodeJpeg(jpeg, true); }), kTooBig);
    EXPECT_LT(PeakMegabytes() - before, 50);
}

} // namespace
