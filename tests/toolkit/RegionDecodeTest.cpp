// A rectangle decoded on its own holds exactly the pixels of the same rectangle of a whole decode:
// for every sampling, scan and colour layout the decoder meets, near every edge, at odd sizes.
#include "../data/CmykFixtures.h"
#include "toolkit/ToolkitError.h"
#include "toolkit/jpeg/JpegDecoder.h"
#include "toolkit/memory/PixelBuffers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <jpeglib.h>
// after jpeglib.h, which it needs
#include <jerror.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace quillmere {
namespace {

enum class Layout { YCbCr, Grey, Cmyk, Ycck };

struct Stream {
    const char* name;
    Layout layout;
    int lumaH; // the first component's sampling factors (chroma stays 1 x 1)
    int lumaV;
    bool progressive;
    int width;
    int height;
};

// Busy content: a gradient with noise in every channel, so upsampling and block smoothing have
// something to change at every block edge.
std::uint8_t Sample(int x, int y, int channel) {
    const std::uint32_t hash = (static_cast<std::uint32_t>(x) * 73856093u) ^
                               (static_cast<std::uint32_t>(y) * 19349663u) ^
                               (static_cast<std::uint32_t>(channel) * 83492791u);
    return static_cast<std::uint8_t>((x * 3 + y * 2 + channel * 60 + (hash >> 7) % 90) & 0xff);
}

std::vector<std::uint8_t> Encode(const Stream& stream) {
    const bool fourColour = stream.layout == Layout::Cmyk || stream.layout == Layout::Ycck;
    const int components = stream.layout == Layout::Grey ? 1 : fourColour ? 4 : 3;
    const J_COLOR_SPACE space = stream.layout == Layout::Grey ? JCS_GRAYSCALE
                                : fourColour                  ? JCS_CMYK
                                                              : JCS_RGB;
    return fixtures::LibjpegStream(
        stream.width, stream.height, components, space,
        [&stream](jpeg_compress_struct& info) {
            if (stream.layout == Layout::Ycck)
                jpeg_set_colorspace(&info, JCS_YCCK);
            jpeg_set_quality(&info, 80, TRUE);
            info.comp_info[0].h_samp_factor = stream.lumaH;
            info.comp_info[0].v_samp_factor = stream.lumaV;
            for (int c = 1; c < info.num_components; ++c) {
                info.comp_info[c].h_samp_factor = 1;
                info.comp_info[c].v_samp_factor = 1;
            }
            if (stream.progressive)
                jpeg_simple_progression(&info);
        },
        Sample);
}

const Stream kStreams[] = {
    {"baseline 4:2:0", Layout::YCbCr, 2, 2, false, 333, 251},
    {"baseline 4:2:2", Layout::YCbCr, 2, 1, false, 301, 197},
    {"baseline 4:4:0", Layout::YCbCr, 1, 2, false, 203, 299},
    {"baseline 4:4:4", Layout::YCbCr, 1, 1, false, 257, 131},
    {"progressive 4:2:0", Layout::YCbCr, 2, 2, true, 333, 251},
    {"progressive 4:4:4", Layout::YCbCr, 1, 1, true, 179, 211},
    {"large progressive 4:2:0", Layout::YCbCr, 2, 2, true, 1001, 703},
    {"large baseline 4:2:0", Layout::YCbCr, 2, 2, false, 1203, 805},
    {"greyscale", Layout::Grey, 1, 1, false, 221, 163},
    {"progressive greyscale", Layout::Grey, 1, 1, true, 221, 163},
    {"CMYK", Layout::Cmyk, 1, 1, false, 187, 143},
    {"YCCK 4:2:0", Layout::Ycck, 2, 2, false, 187, 143},
};

// Rectangles in a w x h picture: the middle, each edge, each corner, the whole picture, one pixel,
// and ones that start and end off the iMCU grid.
std::vector<JpegRegion> Rectangles(int w, int h) {
    return {
        {w / 4, h / 4, w / 2, h / 2},       // middle
        {0, h / 3, w / 3, h / 3},           // left edge
        {w - w / 3, h / 3, w / 3, h / 3},   // right edge
        {w / 3, 0, w / 3, h / 3},           // top edge
        {w / 3, h - h / 3, w / 3, h / 3},   // bottom edge
        {0, 0, 17, 9},                      // top-left corner
        {w - 23, h - 31, 23, 31},           // bottom-right corner
        {0, 0, w, h},                       // whole
        {0, 0, w, 1},                       // first row
        {0, h - 1, w, 1},                   // last row
        {w - 1, 0, 1, h},                   // last column
        {w / 2, h / 2, 1, 1},               // one pixel
        {w - 1, h - 1, 1, 1},               // the last pixel
        {37, 45, w - 37 - 29, h - 45 - 13}, // off the grid on every side
        {w - 40, 19, 35, h / 2 + 3},        // near but not at the right edge
    };
}

TEST(RegionDecode, EveryRectangleEqualsTheSameRectangleOfTheWholeDecode) {
    for (const Stream& stream : kStreams) {
        const std::vector<std::uint8_t> bytes = Encode(stream);
        for (const bool palette : {false, true}) {
            const QImage whole = DecodeJpeg(bytes, palette);
            ASSERT_EQ(whole.size(), QSize(stream.width, stream.height)) << stream.name;
            for (const JpegRegion& r : Rectangles(stream.width, stream.height)) {
                SCOPED_TRACE(std::string(stream.name) + (palette ? ", palette" : ", colour") +
                             ", rectangle " + std::to_string(r.left) + "," + std::to_string(r.top) +
                             " " + std::to_string(r.width) + "x" + std::to_string(r.height));
                const QImage part = DecodeJpegRegion(bytes, palette, r);
                ASSERT_EQ(part.size(), QSize(r.width, r.height));
                ASSERT_EQ(part.format(), whole.format());
                EXPECT_EQ(part.colorTable(), whole.colorTable());
                EXPECT_TRUE(part == whole.copy(r.left, r.top, r.width, r.height));
            }
        }
    }
}

// A greyscale picture is quantised whole before its rectangle is copied out: that whole picture's
// memory is freed, not kept for the next picture beside the rectangle.
TEST(RegionDecode, TheWholeDecodeOfAQuantisedPictureIsNotKept) {
    const std::vector<std::uint8_t> bytes = Encode(kStreams[8]); // greyscale 221 x 163
    ReleaseRecycledPixels();
    {
        const QImage part = DecodeJpegRegion(bytes, false, {100, 80, 12, 10});
        ASSERT_EQ(part.size(), QSize(12, 10));
    }
    EXPECT_LT(RecycledPixelBytes(), std::size_t{221} * 163);
}

TEST(RegionDecode, TheRectangleIsClippedToThePictureAndOutsideItIsAnError) {
    const std::vector<std::uint8_t> bytes = Encode(kStreams[0]); // 333 x 251
    const QImage whole = DecodeJpeg(bytes, false);
    const QImage part = DecodeJpegRegion(bytes, false, {-10, 200, 50, 100});
    ASSERT_EQ(part.size(), QSize(40, 51));
    EXPECT_TRUE(part == whole.copy(0, 200, 40, 51));
    // Only the rectangle is held: the image's memory is its own size, not the picture's.
    EXPECT_LE(part.sizeInBytes(), static_cast<qsizetype>(part.bytesPerLine()) * 51);
    for (const JpegRegion outside : {JpegRegion{333, 0, 5, 5}, JpegRegion{0, 251, 5, 5},
                                     JpegRegion{-5, -5, 5, 5}, JpegRegion{10, 10, 0, 4}}) {
        try {
            DecodeJpegRegion(bytes, false, outside);
            ADD_FAILURE() << "no error for a rectangle outside the picture";
        } catch (const ToolkitError& error) {
            EXPECT_EQ(std::string(error.what()),
                      "JPEG error #" + std::to_string(JERR_BAD_CROP_SPEC));
        }
    }
}

} // namespace
} // namespace quillmere
