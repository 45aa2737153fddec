#include "toolkit/JpegDecoder.h"

#include "JpegFixtures.h"
#include "toolkit/ToolkitError.h"

#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <jpeglib.h>
// after jpeglib.h, which it needs
#include <jerror.h>

namespace {

std::string ErrorOf(const std::function<void()>& work) {
    try {
        work();
    } catch (const ToolkitError& error) {
        return error.what();
    }
    return "no error";
}

TEST(JpegDecoder, HeaderGivesSizeColourSpaceAndScans) {
    struct Case {
        int w, h;
        bool grey, progressive;
    };
    for (const Case c : {Case{17, 9, false, false}, Case{8, 33, true, false},
                         Case{64, 48, false, true}, Case{31, 31, true, true}}) {
        const JpegHeader header = ReadJpegHeader(fixtures::Jpeg(c.w, c.h, c.grey, c.progressive));
        EXPECT_EQ(header.width, c.w);
        EXPECT_EQ(header.height, c.h);
        EXPECT_EQ(header.greyscale, c.grey);
        EXPECT_EQ(header.progressive, c.progressive);
    }
}

TEST(JpegDecoder, FatalErrorsCarryTheDecodersMessageCode) {
    const std::vector<std::uint8_t> notJpeg{'G', 'I', 'F', '8', '9', 'a', 0, 0};
    const std::vector<std::uint8_t> empty;
    const std::string noSoi = "JPEG error #" + std::to_string(JERR_NO_SOI);
    const std::string noInput = "JPEG error #" + std::to_string(JERR_INPUT_EMPTY);
    EXPECT_EQ(noSoi, "JPEG error #53");
    EXPECT_EQ(noInput, "JPEG error #42");
    EXPECT_EQ(ErrorOf([&] { ReadJpegHeader(notJpeg); }), noSoi);
    EXPECT_EQ(ErrorOf([&] { DecodeJpeg(notJpeg, false); }), noSoi);
    EXPECT_EQ(ErrorOf([&] { ReadJpegHeader(empty); }), noInput);
    EXPECT_EQ(ErrorOf([&] { DecodeJpeg(empty, true); }), noInput);
}

TEST(JpegDecoder, ColourDecodesTo24BitPixels) {
    const QColor colour(200, 40, 90);
    const QImage image = DecodeJpeg(fixtures::Jpeg(40, 24, false, false, colour), false);
    ASSERT_EQ(image.format(), QImage::Format_RGB888);
    EXPECT_EQ(image.size(), QSize(40, 24));
    const QColor centre = image.pixelColor(20, 12);
    EXPECT_NEAR(centre.red(), colour.red(), 4);
    EXPECT_NEAR(centre.green(), colour.green(), 4);
    EXPECT_NEAR(centre.blue(), colour.blue(), 4);
}

TEST(JpegDecoder, GreyscaleAndPaletteOutputAreQuantisedTo236Colours) {
    struct Case {
        const char* name;
        bool grey, palette, greyTable;
    };
    for (const Case c : {Case{"greyscale image", true, false, true},
                         Case{"greyscale image, palette", true, true, true},
                         Case{"colour image, palette", false, true, false}}) {
        SCOPED_TRACE(c.name);
        const QImage image = DecodeJpeg(fixtures::Jpeg(300, 200, c.grey, true), c.palette);
        ASSERT_EQ(image.format(), QImage::Format_Indexed8);
        EXPECT_EQ(image.size(), QSize(300, 200));
        const auto table = image.colorTable();
        EXPECT_GT(table.size(), 16);
        EXPECT_LE(table.size(), 236);
        bool allGrey = true;
        for (const QRgb entry : table)
            allGrey = allGrey && qRed(entry) == qGreen(entry) && qGreen(entry) == qBlue(entry);
        EXPECT_EQ(allGrey, c.greyTable);
        int highest = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                highest = std::max(highest, int(image.constScanLine(y)[x]));
        EXPECT_LT(highest, table.size());
    }
}

TEST(JpegDecoder, ExactDecodeKeepsEveryGreyLevel) {
    const QImage grey = DecodeJpegExact(fixtures::Jpeg(64, 8, true));
    EXPECT_EQ(grey.format(), QImage::Format_Grayscale8);
    EXPECT_EQ(DecodeJpegExact(fixtures::Jpeg(8, 8)).format(), QImage::Format_RGB888);
}

TEST(JpegDecoder, DataEndingEarlyDecodesWithoutError) {
    auto jpeg = fixtures::Jpeg(200, 160, false, false);
    jpeg.resize(jpeg.size() / 2);
    const QImage image = DecodeJpeg(jpeg, false);
    EXPECT_EQ(image.size(), QSize(200, 160));
}

TEST(JpegDecoder, AbsurdSizesAreRefusedBeforeAllocating) {
    const std::string tooBig = "JPEG error #" + std::to_string(JERR_IMAGE_TOO_BIG);
    for (const QSize size : {QSize(60000, 60000), QSize(32767, 32767), QSize(40000, 8)}) {
        const auto jpeg =
            fixtures::WithClaimedSize(fixtures::Jpeg(16, 16), size.width(), size.height());
        const JpegHeader header = ReadJpegHeader(jpeg);
        EXPECT_EQ(header.width, size.width());
        EXPECT_FALSE(WithinDecodeLimits(header));
        EXPECT_EQ(ErrorOf([&] { DecodeJpeg(jpeg, false); }), tooBig);
    }
    EXPECT_TRUE(WithinDecodeLimits({20000, 10000, false, false}));
}

} // namespace
