/*
 * Tests shrinking a JPEG to fit a box, from parsing the box text to the re-encoded picture. The
 * size and orientation steps are checked alone against tables worked out beforehand. The FitJpeg
 * tests then encode a picture, fit it and read the result back, where an empty optional means the
 * picture already fits and the caller keeps its original bytes. Colours are compared with a
 * tolerance because JPEG is lossy.
 */
#include "tools/FitImage.h"

#include "../data/CmykFixtures.h"

#include "toolkit/JpegDecoder.h"
#include "toolkit/JpegEncoder.h"

#include <gtest/gtest.h>

using namespace quillmere;

namespace {

TEST(FitImage, ParsesBoxes) {
    EXPECT_EQ(ParseFitBox("1920x1080"), QSize(1920, 1080));
    EXPECT_EQ(ParseFitBox("800X600"), QSize(800, 600));
    // Each string breaks one rule of the form; "0x10" is a zero width here, not a hexadecimal
    // number, and "99999x10" is refused for its size.
    for (const char* bad :
         {"", "1920", "x1080", "1920x", "0x10", "10x-1", "10x10x", "a x b", "99999x10", " 10x10"})
        EXPECT_FALSE(ParseFitBox(bad).has_value()) << bad;
}

TEST(FitImage, FittedSizeKeepsTheAspectRatioInsideTheBox) {
    // The tighter side sets the scale: 3000x4000 is limited by height, 768 / 4000 = 0.192, giving
    // a width of 576. Smaller pictures are not enlarged, 2000x1 keeps a height of 1 although the
    // scale gives 0.05, and 1030x768 rounds 763.5 up to 764.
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

// A 3x2 picture whose pixels are all different, and the picture upright for each orientation,
// written out by hand as rows of source pixel numbers (pixel n is at x = n % 3, y = n / 3).
TEST(FitImage, OrientationTurnsThePictureUpright) {
    QImage source(3, 2, QImage::Format_Grayscale8);
    // Steps of 40 keep the six grey values distinct and within a byte, from 0 to 200.
    for (int n = 0; n < 6; ++n)
        source.scanLine(n / 3)[n % 3] = static_cast<uchar>(n * 40);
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
    for (int orientation = 1; orientation <= 8; ++orientation) {
        const QImage upright = ApplyOrientation(source, orientation);
        const auto& rows = expected[static_cast<std::size_t>(orientation - 1)];
        // Orientations 5 to 8 swap the sides, giving 2x3. These checks must stop the test on a
        // wrong size, or the loops below could index past the expected rows.
        ASSERT_EQ(upright.height(), int(rows.size())) << orientation;
        ASSERT_EQ(upright.width(), int(rows[0].size())) << orientation;
        for (int y = 0; y < upright.height(); ++y)
            for (int x = 0; x < upright.width(); ++x)
                EXPECT_EQ(upright.constScanLine(y)[x], rows[y][x] * 40)
                    << "orientation " << orientation << " at " << x << "," << y;
    }
}

TEST(FitImage, OnlyPicturesLargerThanTheBoxAreReencoded) {
    QImage picture(400, 100, QImage::Format_RGB888);
    picture.fill(QColor(10, 200, 30));
    const auto jpeg = EncodeJpeg(picture, 90, true);
    // A picture exactly the size of the box counts as fitting.
    EXPECT_FALSE(FitJpeg(jpeg, QSize(400, 100)).has_value());
    const auto fitted = FitJpeg(jpeg, QSize(200, 200));
    ASSERT_TRUE(fitted.has_value());
    const JpegHeader header = ReadJpegHeader(*fitted);
    // The width decides: 200 / 400 halves both sides, so 100 rows become 50.
    EXPECT_EQ(header.width, 200);
    EXPECT_EQ(header.height, 50);
    EXPECT_FALSE(header.progressive);
    const QColor centre = DecodeJpeg(*fitted, false).pixelColor(100, 25);
    EXPECT_NEAR(centre.green(), 200, 4);
}

// The header is checked rather than pixels, since a colour JPEG of the same grey would decode to
// the same look.
TEST(FitImage, GreyscaleStaysGreyscale) {
    QImage picture(300, 300, QImage::Format_Grayscale8);
    picture.fill(128);
    const auto fitted = FitJpeg(EncodeJpeg(picture, 90, false), QSize(100, 100));
    ASSERT_TRUE(fitted.has_value());
    EXPECT_TRUE(ReadJpegHeader(*fitted).greyscale);
}

// A print workflow's CMYK photo larger than the box comes out as an ordinary colour JPEG of the
// same colours; one that fits is kept as it is (the program shows it as it is).
TEST(FitImage, FourColourPhotosKeepTheirColours) {
    using fixtures::FourColour;
    const fixtures::Ink left{0, 255, 255, 0};
    const fixtures::Ink right{200, 40, 0, 60};
    for (const FourColour kind :
         {FourColour::AdobeCmyk, FourColour::AdobeYcck, FourColour::PlainCmyk}) {
        // The messages below name only the column, so the trace tells which kind of file failed.
        SCOPED_TRACE(static_cast<int>(kind));
        const auto jpeg = fixtures::FourColourJpeg(kind, 64, 32, left, right);
        EXPECT_FALSE(FitJpeg(jpeg, QSize(64, 32)).has_value());
        const auto fitted = FitJpeg(jpeg, QSize(32, 32));
        ASSERT_TRUE(fitted.has_value());
        const QImage image = DecodeJpegExact(*fitted);
        ASSERT_EQ(image.size(), QSize(32, 16));
        // Column 3 of the 32 lies well inside the left ink and column 28 well inside the right,
        // away from the middle, where scaling and compression blend the two.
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
