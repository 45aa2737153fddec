/*
 * Runs the JPEG decoder on streams made in memory and checks headers, pixels, palettes, error
 * codes, cancelling and size limits. The fixtures encode pictures of known size and colour, so
 * each decode can be compared with what went in, within a tolerance because JPEG is lossy. Header
 * reading and decoding are tried on the same bytes where both must agree or fail alike. The cancel
 * test is the one that uses a second thread and processor time; the others run on the calling
 * thread.
 */
#include "toolkit/jpeg/JpegDecoder.h"

#include "CmykFixtures.h"
#include "JpegFixtures.h"
#include "toolkit/ToolkitError.h"
#include "toolkit/jpeg/CmykColour.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <pthread.h>
#include <thread>
#include <time.h>
// after jpeglib.h, which it needs
#include <jerror.h>

using namespace quillmere;

namespace {

// Returns the message of the ToolkitError that the work raises, or "no error", which matches none
// of the expected texts. Exceptions of other types pass through and fail the test.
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
    // Sides such as 17, 9 and 31 are not multiples of 8, so a header that reported sizes rounded
    // up to whole blocks would be caught.
    for (const Case c : {Case{17, 9, false, false}, Case{8, 33, true, false},
                         Case{64, 48, false, true}, Case{31, 31, true, true}}) {
        const JpegHeader header = ReadJpegHeader(fixtures::Jpeg(c.w, c.h, c.grey, c.progressive));
        EXPECT_EQ(header.width, c.w);
        EXPECT_EQ(header.height, c.h);
        EXPECT_EQ(header.greyscale, c.grey);
        EXPECT_EQ(header.progressive, c.progressive);
    }
}

TEST(CmykColour, InkAmountsBecomeTheLightLeft) {
    const struct {
        std::array<std::uint8_t, 4> ink; // amounts: 255 = full ink
        std::array<std::uint8_t, 3> rgb;
    } cases[] = {
        {{0, 0, 0, 0}, {255, 255, 255}},    {{255, 255, 255, 0}, {0, 0, 0}},
        {{0, 0, 0, 255}, {0, 0, 0}},        {{0, 255, 255, 0}, {255, 0, 0}},
        {{0, 0, 0, 128}, {127, 127, 127}},  {{51, 102, 204, 0}, {204, 153, 51}},
        {{128, 0, 64, 128}, {63, 127, 95}}, {{1, 254, 100, 10}, {244, 1, 149}},
    };
    for (const auto& c : cases) {
        std::uint8_t plain[4], inverted[4], rgb[3];
        for (int i = 0; i < 4; ++i) {
            plain[i] = c.ink[static_cast<std::size_t>(i)];
            // The same inks stored the other way round, 255 for no ink, must give the same colour
            // once the last argument of CmykRowToRgb says so.
            inverted[i] = static_cast<std::uint8_t>(255 - plain[i]);
        }
        CmykRowToRgb(plain, rgb, 1, false);
        EXPECT_EQ((std::array<std::uint8_t, 3>{rgb[0], rgb[1], rgb[2]}), c.rgb);
        CmykRowToRgb(inverted, rgb, 1, true);
        EXPECT_EQ((std::array<std::uint8_t, 3>{rgb[0], rgb[1], rgb[2]}), c.rgb);
    }
}

// CMYK and YCCK streams, with and without Adobe's inverted samples, show their inks' colours in
// every kind of decode.
TEST(JpegDecoder, FourColourStreamsDecodeToTheirScreenColours) {
    using fixtures::FourColour;
    const fixtures::Ink left{0, 255, 255, 0};  // red
    const fixtures::Ink right{200, 40, 0, 60}; // a blue with black ink
    // Compares channel by channel. The tolerance is 6 for single pixels, and 12 for the means of
    // the dithered decode.
    const auto near = [](QColor got, std::array<int, 3> want, int tolerance) {
        return std::abs(got.red() - want[0]) <= tolerance &&
               std::abs(got.green() - want[1]) <= tolerance &&
               std::abs(got.blue() - want[2]) <= tolerance;
    };
    for (const FourColour kind :
         {FourColour::AdobeCmyk, FourColour::AdobeYcck, FourColour::PlainCmyk}) {
        SCOPED_TRACE(static_cast<int>(kind));
        const auto jpeg = fixtures::FourColourJpeg(kind, 32, 16, left, right);
        const JpegHeader header = ReadJpegHeader(jpeg);
        EXPECT_EQ(QSize(header.width, header.height), QSize(32, 16));
        EXPECT_FALSE(header.greyscale);
        for (const QImage& image : {DecodeJpeg(jpeg, false), DecodeJpegExact(jpeg)}) {
            ASSERT_EQ(image.format(), QImage::Format_RGB888);
            ASSERT_EQ(image.size(), QSize(32, 16));
            // The two inks meet at x = 16. Pixels 4 and 27 lie well inside their halves, where the
            // blur of lossy coding at the seam does not reach.
            EXPECT_PRED3(near, image.pixelColor(4, 8), fixtures::InkColour(left), 6);
            EXPECT_PRED3(near, image.pixelColor(27, 8), fixtures::InkColour(right), 6);
        }
        // The low-colour decode: dithered, so each half's mean colour is the ink's.
        const QImage palette = DecodeJpeg(jpeg, true);
        ASSERT_EQ(palette.format(), QImage::Format_Indexed8);
        EXPECT_LE(palette.colorCount(), 236);
        // Averages 12 columns over 16 rows, 192 pixels, on each side: x from 0 to 11 and from 20
        // to 31. The columns next to the seam are left out.
        for (const auto& [x0, ink] : {std::pair{0, left}, std::pair{20, right}}) {
            int sum[3] = {0, 0, 0};
            for (int y = 0; y < 16; ++y)
                for (int x = x0; x < x0 + 12; ++x) {
                    const QColor c = palette.pixelColor(x, y);
                    sum[0] += c.red();
                    sum[1] += c.green();
                    sum[2] += c.blue();
                }
            const QColor mean(sum[0] / 192, sum[1] / 192, sum[2] / 192);
            EXPECT_PRED3(near, mean, fixtures::InkColour(ink), 12) << x0;
        }
    }
}

TEST(JpegDecoder, FatalErrorsCarryTheDecodersMessageCode) {
    const std::vector<std::uint8_t> notJpeg{'G', 'I', 'F', '8', '9', 'a', 0, 0};
    const std::vector<std::uint8_t> empty;
    const std::string noSoi = "JPEG error #" + std::to_string(JERR_NO_SOI);
    const std::string noInput = "JPEG error #" + std::to_string(JERR_INPUT_EMPTY);
    // The numbers come from the order of the entries in jerror.h. Pinning them here shows at once
    // when a different libjpeg header shifts them, since users see the number and other tests
    // spell it out.
    EXPECT_EQ(noSoi, "JPEG error #53");
    EXPECT_EQ(noInput, "JPEG error #42");
    EXPECT_EQ(ErrorOf([&] { ReadJpegHeader(notJpeg); }), noSoi);
    EXPECT_EQ(ErrorOf([&] { DecodeJpeg(notJpeg, false); }), noSoi);
    // No bytes at all is a different error from bytes that do not start as a JPEG.
    EXPECT_EQ(ErrorOf([&] { ReadJpegHeader(empty); }), noInput);
    EXPECT_EQ(ErrorOf([&] { DecodeJpeg(empty, true); }), noInput);
}

// A decode nobody wants any more stops within a row of macroblocks: a cancelled flag stops it
// before it starts, and one set by another thread while it runs stops a large progressive picture
// long before its decode could have ended. A flag that stays clear changes nothing.
// The processor time a thread has used: unlike the wall clock, what a busy machine's other work
// takes from the thread does not count.
std::chrono::nanoseconds ThreadTime(clockid_t clock) {
    timespec now{};
    ::clock_gettime(clock, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

TEST(JpegDecoder, ACancelledDecodeStopsSoonAndMakesNothing) {
    // Large and progressive, so the decode runs long enough for a cancel to land in the middle of
    // it.
    const std::vector<std::uint8_t> large = fixtures::Jpeg(3000, 2000, false, true);
    std::atomic<bool> cancel = false;
    const auto started = ThreadTime(CLOCK_THREAD_CPUTIME_ID);
    const QImage whole = DecodeJpeg(large, false, &cancel);
    // The yardstick for the cancelled decodes below, measured in processor time on this thread.
    const auto wholeDecode = ThreadTime(CLOCK_THREAD_CPUTIME_ID) - started;
    EXPECT_EQ(whole, DecodeJpeg(large, false));

    // With the flag set beforehand there is no race: every kind of decode has to throw, the
    // reduced one too.
    cancel = true;
    EXPECT_THROW(DecodeJpeg(large, false, &cancel), JpegDecodeCancelled);
    EXPECT_THROW(DecodeJpeg(large, true, &cancel), JpegDecodeCancelled);
    EXPECT_THROW(DecodeJpegReduced(large, false, 4, &cancel), JpegDecodeCancelled);

    // Cancelled while it decodes on a thread of its own, the decode stops within half the work of
    // a whole one, counted in the decoding thread's own processor time from the cancel on. A
    // decode that ended before the cancel came (this thread was held off the processor that long)
    // shows nothing and is tried again.
    for (const bool palette : {false, true}) {
        bool shown = false;
        for (int attempt = 0; attempt < 5 && !shown; ++attempt) {
            // Still true from the checks above or from the previous attempt.
            cancel = false;
            std::atomic<bool> running = false;
            // These three need no atomics, because this thread reads them only after join.
            bool cancelled = false;
            std::chrono::nanoseconds decodingEnded{};
            std::chrono::steady_clock::time_point endedAt;
            std::thread decode([&] {
                running = true;
                try {
                    (void)DecodeJpeg(large, palette, &cancel);
                } catch (const JpegDecodeCancelled&) {
                    cancelled = true;
                }
                // The thread reads its own clock, the same one that this test reads from outside
                // through decodeClock, so the two times can be subtracted.
                decodingEnded = ThreadTime(CLOCK_THREAD_CPUTIME_ID);
                endedAt = std::chrono::steady_clock::now();
            });
            clockid_t decodeClock{};
            // The clock can be asked for only while the thread has not been joined.
            ASSERT_EQ(::pthread_getcpuclockid(decode.native_handle(), &decodeClock), 0);
            // Waits until the thread is really running, so the cancel does not simply arrive
            // before the decode has begun.
            while (!running)
                std::this_thread::yield();
            // Read before the cancel: a decode that the cancel ends may be gone right after it.
            const auto atCancel = ThreadTime(decodeClock);
            // Taken before the flag is set, so an end time earlier than this proves that the
            // decode finished without ever seeing the cancel.
            const auto cancelledAt = std::chrono::steady_clock::now();
            cancel = true;
            decode.join();
            // Only a decode that was over before the cancel is tried again. One that ended after
            // it without throwing goes on to the checks below and fails them, as it ignored the
            // flag.
            if (!cancelled && endedAt < cancelledAt)
                continue;
            shown = true;
            EXPECT_TRUE(cancelled) << palette;
            EXPECT_LT(decodingEnded - atCancel, wholeDecode / 2) << palette;
        }
        // Five attempts without a cancel in time fail the test instead of letting it pass with
        // nothing shown.
        EXPECT_TRUE(shown) << "every decode ended before its cancel came; palette " << palette;
    }
}

TEST(JpegDecoder, ColourDecodesTo24BitPixels) {
    const QColor colour(200, 40, 90);
    const QImage image = DecodeJpeg(fixtures::Jpeg(40, 24, false, false, colour), false);
    ASSERT_EQ(image.format(), QImage::Format_RGB888);
    EXPECT_EQ(image.size(), QSize(40, 24));
    // A pixel from the middle of a picture in one colour; the tolerance of 4 allows for the loss
    // in coding.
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
    // A greyscale picture comes out with a palette even when none is asked for, and its table
    // holds greys only. The colour picture's table has to contain at least one entry that is not
    // grey.
    for (const Case c : {Case{"greyscale image", true, false, true},
                         Case{"greyscale image, palette", true, true, true},
                         Case{"colour image, palette", false, true, false}}) {
        SCOPED_TRACE(c.name);
        const QImage image = DecodeJpeg(fixtures::Jpeg(300, 200, c.grey, true), c.palette);
        ASSERT_EQ(image.format(), QImage::Format_Indexed8);
        EXPECT_EQ(image.size(), QSize(300, 200));
        const auto table = image.colorTable();
        // More than 16 entries shows that the table was really fitted to the picture and is not a
        // small fixed one.
        EXPECT_GT(table.size(), 16);
        EXPECT_LE(table.size(), 236);
        bool allGrey = true;
        for (const QRgb entry : table)
            allGrey = allGrey && qRed(entry) == qGreen(entry) && qGreen(entry) == qBlue(entry);
        EXPECT_EQ(allGrey, c.greyTable);
        // Finds the highest index that a pixel uses; one at or beyond the table's size would have
        // no colour.
        int highest = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                highest = std::max(highest, int(image.constScanLine(y)[x]));
        EXPECT_LT(highest, table.size());
    }
}

TEST(JpegDecoder, ExactDecodeKeepsEveryGreyLevel) {
    // Eight-bit grey without a table, where DecodeJpeg would reduce the same picture to a palette.
    const QImage grey = DecodeJpegExact(fixtures::Jpeg(64, 8, true));
    EXPECT_EQ(grey.format(), QImage::Format_Grayscale8);
    EXPECT_EQ(DecodeJpegExact(fixtures::Jpeg(8, 8)).format(), QImage::Format_RGB888);
}

TEST(JpegDecoder, DataEndingEarlyDecodesWithoutError) {
    auto jpeg = fixtures::Jpeg(200, 160, false, false);
    // The first half still holds the headers, so the size is known and the cut falls in the scan
    // data. The picture keeps its full 200x160.
    jpeg.resize(jpeg.size() / 2);
    const QImage image = DecodeJpeg(jpeg, false);
    EXPECT_EQ(image.size(), QSize(200, 160));
}

TEST(JpegDecoder, AbsurdSizesAreRefusedBeforeAllocating) {
    const std::string tooBig = "JPEG error #" + std::to_string(JERR_IMAGE_TOO_BIG);
    // 40000x8 is only 320000 pixels, so it is refused for its width alone; the other two are too
    // large in area as well.
    for (const QSize size : {QSize(60000, 60000), QSize(32767, 32767), QSize(40000, 8)}) {
        const auto jpeg =
            fixtures::WithClaimedSize(fixtures::Jpeg(16, 16), size.width(), size.height());
        // Reading the header still works and reports the claimed size; it is the limit check and
        // the decode that refuse it.
        const JpegHeader header = ReadJpegHeader(jpeg);
        EXPECT_EQ(header.width, size.width());
        EXPECT_FALSE(WithinDecodeLimits(header));
        EXPECT_EQ(ErrorOf([&] { DecodeJpeg(jpeg, false); }), tooBig);
    }
    // 200 million pixels are still accepted, so the limit does not shut out the largest real
    // photos.
    EXPECT_TRUE(WithinDecodeLimits({20000, 10000, false, false}));
}

} // namespace
