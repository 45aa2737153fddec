// The decoder's pixels against libjpeg-turbo's own command-line decoder with the same settings:
// `djpeg -dct int` (accurate integer IDCT; fancy upsampling and block smoothing are its defaults),
// and `-colors 236` for the quantised palette output. Any other DCT, upsampling or quantiser
// setting changes pixels and fails here.
#include "JpegFixtures.h"
#include "toolkit/jpeg/JpegDecoder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>

using namespace quillmere;

namespace {

// A PPM (P6) or PGM (P5) image as djpeg writes it: maxval 255, one or three bytes a pixel.
struct NetPixmap {
    int width = 0;
    int height = 0;
    int channels = 0;
    std::vector<std::uint8_t> pixels;
};

// Writes the stream to a temporary file, lets djpeg decode it and parses the pixmap from its
// standard output. Gives nothing when djpeg fails or the output is not a complete image with
// maxval 255. The file name depends on the process id alone, so two calls within one process must
// not overlap.
std::optional<NetPixmap> RunDjpeg(const std::vector<std::uint8_t>& jpeg,
                                  const std::string& options) {
    const std::filesystem::path input =
        std::filesystem::temp_directory_path() /
        ("quillmere-reference-" + std::to_string(::getpid()) + ".jpg");
    // The stream object is a temporary that dies at the end of this statement, which flushes and
    // closes the file before djpeg opens it.
    std::ofstream(input, std::ios::binary)
        .write(reinterpret_cast<const char*>(jpeg.data()),
               static_cast<std::streamsize>(jpeg.size()));
    const std::string command = "djpeg " + options + " '" + input.string() + "'";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    std::vector<std::uint8_t> out;
    if (pipe) {
        char buffer[65536];
        std::size_t n = 0;
        // The pipe is read to its end before pclose. A 333 x 207 colour picture is 206,793 bytes
        // of pixels, more than a Linux pipe holds by default, so djpeg could not finish writing if
        // nobody read.
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.insert(out.end(), buffer, buffer + n);
        // After a failed exit the partial output is thrown away; the empty header then fails the
        // parse below and the function returns nullopt.
        if (::pclose(pipe) != 0)
            out.clear();
    }
    std::filesystem::remove(input);

    NetPixmap image;
    char magic[3] = {};
    int maxval = 0;
    int consumed = 0;
    // sscanf needs zero-terminated text, so at most the first 64 bytes are copied into a string.
    // Pixel bytes that come along do no harm, because parsing stops after maxval.
    std::string header(out.begin(), out.begin() + std::min<std::ptrdiff_t>(std::ssize(out), 64));
    // %n stores the number of characters read but does not count as a conversion, so a complete
    // header returns 4.
    if (std::sscanf(header.c_str(), "%2s %d %d %d%n", magic, &image.width, &image.height, &maxval,
                    &consumed) != 4 ||
        maxval != 255)
        return std::nullopt;
    image.channels = std::string(magic) == "P6" ? 3 : 1;
    // Exactly one white-space byte separates maxval from the pixels. For "P6\n333 207\n255\n",
    // `consumed` is 14, the newline is at index 14 and the pixels start at index 15. Skipping more
    // white space would eat pixels that happen to have such values.
    image.pixels.assign(out.begin() + consumed + 1, out.end());
    if (image.pixels.size() != std::size_t(image.width) * image.height * image.channels)
        return std::nullopt;
    return image;
}

// Our decoded image as the rows djpeg writes: RGB triples, or grey levels.
std::vector<std::uint8_t> Rows(const QImage& image, int channels) {
    std::vector<std::uint8_t> rows;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // pixel() looks a palette index up in the colour table, so indexed images are compared
            // by colour and the order of palette entries does not matter. For a grey entry the
            // three channels are equal and qGray returns that same level.
            const QRgb colour = image.pixel(x, y);
            if (channels == 1) {
                rows.push_back(static_cast<std::uint8_t>(qGray(colour)));
            } else {
                rows.push_back(static_cast<std::uint8_t>(qRed(colour)));
                rows.push_back(static_cast<std::uint8_t>(qGreen(colour)));
                rows.push_back(static_cast<std::uint8_t>(qBlue(colour)));
            }
        }
    return rows;
}

// One picture, the output asked of our decoder, and the djpeg options that must give the same
// pixels. `palette` and `options` have to agree: a palette case without "-colors 236" would
// compare quantised pixels with unquantised ones.
struct ReferenceCase {
    const char* name;
    int width;
    int height;
    bool greyscale;
    bool progressive;
    bool palette;
    const char* options;
};

class DecoderReference : public testing::TestWithParam<ReferenceCase> {};

TEST_P(DecoderReference, PixelsEqualDjpegs) {
    // The shell's own lookup tells whether djpeg can be run. Without it there is nothing to
    // compare with, so the test is skipped rather than failed.
    if (std::system("command -v djpeg >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "djpeg is not installed";
    const ReferenceCase& c = GetParam();
    const std::vector<std::uint8_t> jpeg =
        fixtures::Jpeg(c.width, c.height, c.greyscale, c.progressive);
    const QImage ours = DecodeJpeg(jpeg, c.palette);
    const std::optional<NetPixmap> reference = RunDjpeg(jpeg, c.options);
    ASSERT_TRUE(reference.has_value());
    ASSERT_EQ(ours.width(), reference->width);
    ASSERT_EQ(ours.height(), reference->height);
    // Greyscale pictures come out indexed even when no palette is asked for, which is why their
    // cases give djpeg the 236-colour limit as well.
    if (c.palette || c.greyscale) {
        ASSERT_EQ(ours.format(), QImage::Format_Indexed8);
        EXPECT_LE(ours.colorCount(), 236);
    } else {
        ASSERT_EQ(ours.format(), QImage::Format_RGB888);
    }
    EXPECT_TRUE(Rows(ours, reference->channels) == reference->pixels) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Settings, DecoderReference,
    testing::Values(
        ReferenceCase{"baseline colour", 333, 207, false, false, false, "-dct int"},
        ReferenceCase{"progressive colour", 301, 190, false, true, false, "-dct int"},
        ReferenceCase{"greyscale", 250, 170, true, false, false, "-dct int -colors 236"},
        ReferenceCase{"progressive greyscale", 250, 170, true, true, false, "-dct int -colors 236"},
        ReferenceCase{"colour on a low-colour screen", 240, 160, false, false, true,
                      "-dct int -colors 236"}),
    [](const testing::TestParamInfo<ReferenceCase>& param) {
        // GoogleTest accepts only letters, digits and underscores in parameter names, so "baseline
        // colour" becomes "baseline_colour". The results must also differ within the suite. The
        // cast matters because isalnum is undefined for negative char values.
        std::string name = param.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

// The reduced decode against `djpeg -scale 1/N` with the same settings: the same DCT scaling, so
// the same pixels, and each side rounded up.
struct ReducedCase {
    const char* name;
    int width;
    int height;
    bool greyscale;
    bool progressive;
    int denominator;
};

class ReducedReference : public testing::TestWithParam<ReducedCase> {};

TEST_P(ReducedReference, PixelsEqualDjpegsScaledOutput) {
    if (std::system("command -v djpeg >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "djpeg is not installed";
    const ReducedCase& c = GetParam();
    const std::vector<std::uint8_t> jpeg =
        fixtures::Jpeg(c.width, c.height, c.greyscale, c.progressive);
    const QImage ours = DecodeJpegReduced(jpeg, false, c.denominator);
    std::string options = "-dct int -scale 1/" + std::to_string(c.denominator);
    if (c.greyscale)
        options += " -colors 236";
    const std::optional<NetPixmap> reference = RunDjpeg(jpeg, options);
    ASSERT_TRUE(reference.has_value());
    // Adding denominator - 1 before the integer division rounds up: a width of 333 at 1/2 gives
    // 334 / 2 = 167, and a width of 401 at 1/8 gives 408 / 8 = 51.
    EXPECT_EQ(ours.width(), (c.width + c.denominator - 1) / c.denominator);
    EXPECT_EQ(ours.height(), (c.height + c.denominator - 1) / c.denominator);
    ASSERT_EQ(ours.width(), reference->width);
    ASSERT_EQ(ours.height(), reference->height);
    EXPECT_EQ(ours.format(), c.greyscale ? QImage::Format_Indexed8 : QImage::Format_RGB888);
    EXPECT_TRUE(Rows(ours, reference->channels) == reference->pixels) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Scales, ReducedReference,
                         testing::Values(ReducedCase{"half colour", 333, 207, false, false, 2},
                                         ReducedCase{"quarter progressive", 301, 190, false, true,
                                                     4},
                                         ReducedCase{"eighth colour", 401, 299, false, false, 8},
                                         ReducedCase{"eighth greyscale", 250, 170, true, false, 8}),
                         [](const testing::TestParamInfo<ReducedCase>& param) {
                             std::string name = param.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

TEST(ReducedDecode, OtherDenominatorsDecodeAtFullSize) {
    const std::vector<std::uint8_t> jpeg = fixtures::Jpeg(40, 24);
    const QImage full = DecodeJpeg(jpeg, false);
    // Values other than 2, 4 and 8, zero and negatives included, must neither fail nor scale: the
    // result equals the plain decode pixel for pixel.
    for (int denominator : {0, 1, 3, 16, -2})
        EXPECT_EQ(DecodeJpegReduced(jpeg, false, denominator), full) << denominator;
}

} // namespace
