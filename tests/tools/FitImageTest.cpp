/*
 * Checks how a picture is fitted into a box, from parsing the box and computing the size to the
 * JPEG bytes that intake hands back. The intake tests encode a picture, pass it through one shared
 * helper and look at the result's header, pixels or exact bytes. Comparing bytes shows that a
 * picture was passed through untouched; decoded pixels are compared with a tolerance because JPEG
 * is lossy.
 */
#include "library/FitImage.h"
#include "library/PictureIntake.h"

#include "../data/CmykFixtures.h"

#include "toolkit/jpeg/JpegDecoder.h"
#include "toolkit/jpeg/JpegEncoder.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

using namespace quillmere;

namespace {

TEST(FitImage, ParsesBoxes) {
    EXPECT_EQ(ParseFitBox("1920x1080"), QSize(1920, 1080));
    EXPECT_EQ(ParseFitBox("800X600"), QSize(800, 600));
    // The whole text must be two positive numbers around one x: signs, spaces, a zero side,
    // trailing characters and an oversized number each give no box.
    for (const char* bad :
         {"", "1920", "x1080", "1920x", "0x10", "10x-1", "10x10x", "a x b", "99999x10", " 10x10"})
        EXPECT_FALSE(ParseFitBox(bad).has_value()) << bad;
}

// The tighter side sets the scale and the other is rounded: 1030x768 in 1024x768 gives a height of
// 763.5, so 764. A side never drops to zero (2000x1 gives 100x1), and 800x600 is not enlarged.
TEST(FitImage, FittedSizeKeepsTheAspectRatioInsideTheBox) {
    const struct {
        QSize size, box, expected;
    } cases[] = {
        {{4000, 3000}, {1024, 768}, {1024, 768}},  {{3000, 4000}, {1024, 768}, {576, 768}},
        {{5000, 1000}, {1920, 1080}, {1920, 384}}, {{800, 600}, {1024, 768}, {800, 600}},
        {{1024, 768}, {1024, 768}, {1024, 768}},   {{2000, 1}, {100, 100}, {100, 1}},
        {{1030, 768}, {1024, 768}, {1024, 764}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FittedSize(c.size, c.box), c.expected)
            << c.size.width() << "x" << c.size.height();
}

using Bytes = std::vector<std::uint8_t>;

// `jpeg` with an APP1 "Exif" segment holding orientation `value` put right after its SOI marker.
Bytes WithOrientation(const Bytes& jpeg, bool bigEndian, std::uint16_t value) {
    const auto u16 = [&](Bytes& b, std::uint16_t v) {
        if (bigEndian)
            b.insert(b.end(), {std::uint8_t(v >> 8), std::uint8_t(v)});
        else
            b.insert(b.end(), {std::uint8_t(v), std::uint8_t(v >> 8)});
    };
    // The halves are ordered here and the bytes within them by u16, so 8 becomes 8 0 0 0 in
    // little-endian.
    const auto u32 = [&](Bytes& b, std::uint32_t v) {
        u16(b, std::uint16_t(bigEndian ? v >> 16 : v));
        u16(b, std::uint16_t(bigEndian ? v : v >> 16));
    };
    Bytes segment{'E', 'x', 'i', 'f', 0, 0};
    segment.insert(segment.end(),
                   {std::uint8_t(bigEndian ? 'M' : 'I'), std::uint8_t(bigEndian ? 'M' : 'I')});
    u16(segment, 42);
    // This offset counts from the byte order mark, not from the "Exif" prefix, so it points right
    // behind the TIFF header.
    u32(segment, 8);
    u16(segment, 1);      // one entry
    u16(segment, 0x0112); // orientation
    u16(segment, 3);      // SHORT
    u32(segment, 1);
    u16(segment, value);
    u16(segment, 0);
    u32(segment, 0); // no next IFD
    // A JPEG segment's length includes its own two bytes but not the marker: 6 + 26 + 2 = 34. It
    // is written high byte first whatever the byte order inside the block.
    const std::size_t length = segment.size() + 2;
    Bytes out(jpeg.begin(), jpeg.begin() + 2);
    out.insert(out.end(), {0xFF, 0xE1, std::uint8_t(length >> 8), std::uint8_t(length)});
    out.insert(out.end(), segment.begin(), segment.end());
    out.insert(out.end(), jpeg.begin() + 2, jpeg.end());
    return out;
}

// ADD_FAILURE is used because an ASSERT cannot return from a function with a result. After a
// refusal the caller goes on with empty bytes, but the reason is already reported.
std::vector<std::uint8_t> Fitted(const Bytes& jpeg, QSize box) {
    const auto taken = TakeInBytes(jpeg, FileKind::Jpeg, IntakeRules{box, std::nullopt});
    if (const auto* reason = std::get_if<std::string>(&taken)) {
        ADD_FAILURE() << *reason;
        return {};
    }
    return std::get<IntakePicture>(taken).jpeg;
}

// A picture of 3 x 2 blocks of 16 pixels, each a different grey, stored turned for each EXIF
// orientation in either byte order; upright, its blocks read as written out here by hand (block n
// is at column n % 3, row n / 3 of the stored picture).
TEST(FitImage, OrientationTurnsThePictureUpright) {
    // The greys run from 20 to 220 in steps of 40. Block 4, for example, is grey 180 at column 1,
    // row 1. Sides of 16 line up with JPEG's 8-pixel blocks, so no coded block mixes two greys.
    QImage source(48, 32, QImage::Format_Grayscale8);
    for (int n = 0; n < 6; ++n)
        for (int y = 0; y < 16; ++y)
            std::memset(source.scanLine(n / 3 * 16 + y) + std::ptrdiff_t{n % 3} * 16, n * 40 + 20,
                        16);
    const Bytes jpeg = EncodeJpeg(source, 95, false);
    const std::vector<std::vector<std::vector<int>>> expected = {
        {{0, 1, 2}, {3, 4, 5}},   // 1
        {{2, 1, 0}, {5, 4, 3}},   // 2 mirrored
        {{5, 4, 3}, {2, 1, 0}},   // 3 upside down
        {{3, 4, 5}, {0, 1, 2}},   // 4 flipped
        {{0, 3}, {1, 4}, {2, 5}}, // 5 transposed
        {{3, 0}, {4, 1}, {5, 2}}, // 6 turned clockwise
        {{5, 2}, {4, 1}, {3, 0}}, // 7 transverse
        {{2, 5}, {1, 4}, {0, 3}}, // 8 turned anticlockwise
    };
    for (const bool big : {false, true}) {
        for (std::uint16_t orientation = 1; orientation <= 8; ++orientation) {
            SCOPED_TRACE((big ? "MM orientation " : "II orientation ") +
                         std::to_string(orientation));
            // The box is larger than the picture both ways round, so only the turning is tested,
            // not scaling.
            const auto fitted = Fitted(WithOrientation(jpeg, big, orientation), QSize(100, 100));
            const QImage upright = DecodeJpegExact(fitted);
            const auto& rows = expected[orientation - 1u];
            // Orientations 5 to 8 swap the sides, 48x32 to 32x48. A wrong size must stop here,
            // since the loops below read scan lines directly. They sample block centres, and the
            // tolerance of 6 is far below the step of 40 between greys.
            ASSERT_EQ(upright.size(), QSize(16 * int(rows[0].size()), 16 * int(rows.size())));
            for (int y = 0; y < int(rows.size()); ++y)
                for (int x = 0; x < int(rows[0].size()); ++x)
                    EXPECT_NEAR(upright.constScanLine(y * 16 + 8)[x * 16 + 8], rows[y][x] * 40 + 20,
                                6)
                        << "block " << x << "," << y;
        }
    }
}

TEST(FitImage, OnlyPicturesLargerThanTheBoxAreReencoded) {
    QImage picture(400, 100, QImage::Format_RGB888);
    picture.fill(QColor(10, 200, 30));
    const auto jpeg = EncodeJpeg(picture, 90, true);
    // A picture exactly as large as the box still fits, so its bytes come back unchanged.
    EXPECT_EQ(Fitted(jpeg, QSize(400, 100)), jpeg);
    // The width decides here: 400 to 200 halves the height to 50, although the box would allow
    // 200.
    const auto fitted = Fitted(jpeg, QSize(200, 200));
    const JpegHeader header = ReadJpegHeader(fitted);
    EXPECT_EQ(header.width, 200);
    EXPECT_EQ(header.height, 50);
    EXPECT_FALSE(header.progressive);
    const QColor centre = DecodeJpeg(fitted, false).pixelColor(100, 25);
    EXPECT_NEAR(centre.green(), 200, 4);
}

TEST(FitImage, GreyscaleStaysGreyscale) {
    QImage picture(300, 300, QImage::Format_Grayscale8);
    picture.fill(128);
    // The box is smaller than the picture to force a new encoding; a picture that fitted would
    // keep its greyscale header without proving anything.
    const auto fitted = Fitted(EncodeJpeg(picture, 90, false), QSize(100, 100));
    EXPECT_TRUE(ReadJpegHeader(fitted).greyscale);
}

// A print workflow's CMYK photo larger than the box comes out as an ordinary colour JPEG of the
// same colours; one that fits is kept as it is (the program shows it as it is).
TEST(FitImage, FourColourPhotosKeepTheirColours) {
    using fixtures::FourColour;
    const fixtures::Ink left{0, 255, 255, 0};
    const fixtures::Ink right{200, 40, 0, 60};
    for (const FourColour kind :
         {FourColour::AdobeCmyk, FourColour::AdobeYcck, FourColour::PlainCmyk}) {
        SCOPED_TRACE(static_cast<int>(kind));
        const auto jpeg = fixtures::FourColourJpeg(kind, 64, 32, left, right);
        // The box equals the picture's size, so the four-colour stream itself must come back, not
        // a converted one.
        EXPECT_EQ(Fitted(jpeg, QSize(64, 32)), jpeg);
        const QImage image = DecodeJpegExact(Fitted(jpeg, QSize(32, 32)));
        ASSERT_EQ(image.size(), QSize(32, 16));
        // In the halved picture the two inks meet at column 16. Columns 3 and 28 lie well away
        // from it, where scaling and compression do not mix the colours.
        for (const auto& [x, ink] : {std::pair{3, left}, std::pair{28, right}}) {
            const QColor got = image.pixelColor(x, 8);
            const auto want = fixtures::InkColour(ink);
            EXPECT_NEAR(got.red(), want[0], 10) << x;
            EXPECT_NEAR(got.green(), want[1], 10) << x;
            EXPECT_NEAR(got.blue(), want[2], 10) << x;
        }
    }
}

} // namespace
