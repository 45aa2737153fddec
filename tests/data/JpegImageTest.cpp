/*
 * Checks a picture that refers to its bytes inside a shared library file and decodes them when its
 * bitmap is first asked for. Construction reads the header, so size and kind are known without
 * pixels, and a bad start fails there. The first Bitmap() call decodes and keeps the result, which
 * later calls and later copies share. Pixels decoded elsewhere can be handed over with
 * AdoptBitmap, together with a place telling which part of the picture they show and at what
 * reduction.
 */
#include "data/JpegImage.h"

#include "JpegFixtures.h"
#include "toolkit/ToolkitError.h"

#include <gtest/gtest.h>

using namespace quillmere;

namespace {

using Bytes = std::shared_ptr<const std::vector<std::uint8_t>>;

// A buffer holding `jpeg` after a few bytes of something else, as a library file would.
struct Shared {
    Bytes file;
    std::size_t offset = 5;
    std::size_t length;
    explicit Shared(const std::vector<std::uint8_t>& jpeg) : length(jpeg.size()) {
        // The filler before and after the entry is not JPEG data, so an image that ignored its
        // offset would find 0xEE where the start marker belongs.
        std::vector<std::uint8_t> bytes(offset + jpeg.size() + 1, 0xEE);
        std::copy(jpeg.begin(), jpeg.end(), bytes.begin() + static_cast<long>(offset));
        file = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
    }
    // Builds a fresh image without pixels on each call, and throws if the header cannot be read.
    JpegImage Image() const { return JpegImage(file, offset, length); }
};

TEST(JpegImage, HeaderIsReadAtLoadAndPixelsOnFirstUse) {
    const Shared shared(fixtures::Jpeg(48, 20, false, true));
    const JpegImage image = shared.Image();
    EXPECT_EQ(image.Width(), 48);
    EXPECT_EQ(image.Height(), 20);
    EXPECT_FALSE(image.IsGreyscale());
    EXPECT_TRUE(image.IsProgressive());
    EXPECT_FALSE(image.HasBitmap());
    // The same address proves that the image looks into the file's buffer and has not copied its
    // entry.
    EXPECT_EQ(image.Bytes().data(), shared.file->data() + shared.offset);
    EXPECT_EQ(image.Bytes().size(), shared.length);

    const QImage& first = image.Bitmap(false);
    EXPECT_TRUE(image.HasBitmap());
    EXPECT_EQ(first.size(), QSize(48, 20));
    EXPECT_EQ(first.format(), QImage::Format_RGB888);
    // Later calls return the same kept object, so the reference from the first call stays good
    // while the image lives.
    EXPECT_EQ(&image.Bitmap(false), &first);
    EXPECT_EQ(image.Bitmap(false).constBits(), first.constBits());
}

TEST(JpegImage, CopyBeforeDecodingDecodesOnItsOwn) {
    const Shared shared(fixtures::Jpeg(16, 16));
    const JpegImage original = shared.Image();
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): the copy is what is tested
    const JpegImage copy = original;
    EXPECT_EQ(copy.Bytes().data(), original.Bytes().data());
    copy.Bitmap(false);
    EXPECT_TRUE(copy.HasBitmap());
    // Decoding fills in the copy's own bitmap; the two share the file bytes but not pixels decoded
    // after the copy was made.
    EXPECT_FALSE(original.HasBitmap());
}

TEST(JpegImage, CopyAfterDecodingSharesTheKeptBitmap) {
    const Shared shared(fixtures::Jpeg(16, 16));
    const JpegImage original = shared.Image();
    const uchar* pixels = original.Bitmap(false).constBits();
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): the copy is what is tested
    const JpegImage copy = original;
    EXPECT_TRUE(copy.HasBitmap());
    // QImage shares its pixel buffer between copies, so an equal address means that nothing was
    // decoded or duplicated.
    EXPECT_EQ(copy.Bitmap(false).constBits(), pixels);
}

TEST(JpegImage, EmptyEntryIsZeroByZeroAndFailsOnlyWhenDecoded) {
    const auto file = std::make_shared<const std::vector<std::uint8_t>>(4, 0);
    // An entry of length 0 that starts exactly at the end of the 4-byte file is valid to load.
    const JpegImage image(file, 4, 0);
    EXPECT_EQ(image.Width(), 0);
    EXPECT_EQ(image.Height(), 0);
    EXPECT_THROW(
        {
            try {
                image.Bitmap(false);
            } catch (const ToolkitError& error) {
                EXPECT_STREQ(error.what(), "JPEG error #42");
                // Rethrown so that EXPECT_THROW also sees the exception and checks its type.
                throw;
            }
        },
        ToolkitError);
    // A failed decode must leave no bitmap behind.
    EXPECT_FALSE(image.HasBitmap());
    EXPECT_EQ(JpegImage().Width(), 0);
}

TEST(JpegImage, EntryWithoutStartOfImageFailsAtLoad) {
    // 0xFF 0xD9 is the end-of-image marker; a stream has to start with 0xFF 0xD8.
    const Shared shared(std::vector<std::uint8_t>{0xFF, 0xD9, 1, 2, 3});
    try {
        shared.Image();
        FAIL() << "loaded";
    } catch (const ToolkitError& error) {
        EXPECT_STREQ(error.what(), "JPEG error #53");
    }
}

TEST(JpegImage, GreyscaleAndLowColourScreensGetThePaletteDecode) {
    const Shared grey(fixtures::Jpeg(40, 30, true));
    const Shared colour(fixtures::Jpeg(40, 30, false));
    EXPECT_TRUE(grey.Image().IsGreyscale());
    EXPECT_EQ(grey.Image().Bitmap(false).format(), QImage::Format_Indexed8);
    EXPECT_EQ(colour.Image().Bitmap(false).format(), QImage::Format_RGB888);
    // Held by value: Bitmap() returns a reference into the image, and this image is a temporary
    // that ends with the statement.
    const QImage low = colour.Image().Bitmap(true);
    EXPECT_EQ(low.format(), QImage::Format_Indexed8);
    EXPECT_LE(low.colorCount(), 236);
}

// Pixels decoded elsewhere for a view keep saying where they lie; the picture keeps its own size.
TEST(JpegImage, AdoptedPixelsKnowTheirPlaceInThePicture) {
    const Shared shared(fixtures::Jpeg(50, 30));
    JpegImage part = shared.Image();
    // The region is left, top, width and height; the place repeats left and top, with 1 for
    // unreduced pixels.
    part.AdoptBitmap(DecodeJpegRegion(part.Bytes(), false, {10, 4, 20, 7}), {10, 4, 1});
    EXPECT_EQ(part.Place(), (BitmapPlace{10, 4, 1}));
    EXPECT_EQ(part.BitmapSize(), QSize(20, 7));
    EXPECT_EQ(part.Width(), 50); // the picture's size, not the part's
    EXPECT_EQ(part.Height(), 30);
    EXPECT_FALSE(part.BitmapIsWhole());

    JpegImage reduced = shared.Image();
    reduced.AdoptBitmap(DecodeJpegReduced(reduced.Bytes(), false, 4), {0, 0, 4});
    EXPECT_EQ(reduced.BitmapSize(), QSize(13, 8)); // 50 / 4 and 30 / 4, rounded up
    // Whole means that the full picture is covered, even at a quarter of its size.
    EXPECT_TRUE(reduced.BitmapIsWhole());

    JpegImage whole = shared.Image();
    EXPECT_FALSE(whole.BitmapIsWhole()) << "no pixels yet";
    whole.Bitmap(false);
    EXPECT_EQ(whole.Place(), BitmapPlace{});
    EXPECT_TRUE(whole.BitmapIsWhole());
}

} // namespace
