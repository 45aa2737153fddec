#pragma once
// Four-colour JPEG streams as print and scanner workflows write them, made with libjpeg directly
// (the project's encoder writes only greyscale and YCbCr).
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <stdexcept>
#include <vector>

namespace quillmere {

namespace fixtures {

enum class FourColour {
    AdobeCmyk, // CMYK with Adobe's APP14 segment: samples inverted, 255 = no ink
    AdobeYcck, // the same inks stored as YCCK (always with Adobe's segment)
    PlainCmyk, // CMYK without the segment: samples are ink amounts
};

using Ink = std::array<std::uint8_t, 4>; // C, M, Y, K amounts, 255 = full ink

// A w x h stream of `components` samples per pixel in `inSpace`, encoded by libjpeg itself:
// `configure` adjusts the parameters after jpeg_set_defaults, `sample(x, y, c)` gives each sample.
template <typename Configure, typename SampleAt>
std::vector<std::uint8_t> LibjpegStream(int w, int h, int components, J_COLOR_SPACE inSpace,
                                        Configure configure, SampleAt sample) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    errors.error_exit = [](j_common_ptr) { throw std::runtime_error("fixture encoder failed"); };
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(w);
    info.image_height = static_cast<JDIMENSION>(h);
    info.input_components = components;
    info.in_color_space = inSpace;
    jpeg_set_defaults(&info);
    configure(info);
    jpeg_start_compress(&info, TRUE);
    const auto count = static_cast<std::size_t>(components);
    std::vector<JSAMPLE> row(count * static_cast<std::size_t>(w));
    while (info.next_scanline < info.image_height) {
        const int y = static_cast<int>(info.next_scanline);
        for (int x = 0; x < w; ++x)
            for (std::size_t c = 0; c < count; ++c)
                row[count * static_cast<std::size_t>(x) + c] = sample(x, y, static_cast<int>(c));
        JSAMPROW line = row.data();
        jpeg_write_scanlines(&info, &line, 1);
    }
    jpeg_finish_compress(&info);
    std::vector<std::uint8_t> bytes(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return bytes;
}

// A w x h stream: the left half in `left` ink, the right half in `right` ink.
inline std::vector<std::uint8_t> FourColourJpeg(FourColour kind, int w, int h, Ink left,
                                                Ink right) {
    const bool inverted = kind != FourColour::PlainCmyk;
    return LibjpegStream(
        w, h, 4, JCS_CMYK,
        [kind](jpeg_compress_struct& info) {
            jpeg_set_colorspace(&info, kind == FourColour::AdobeYcck ? JCS_YCCK : JCS_CMYK);
            info.write_Adobe_marker = kind != FourColour::PlainCmyk;
            jpeg_set_quality(&info, 95, TRUE);
        },
        [&](int x, int, int c) {
            const std::uint8_t ink = (x < w / 2 ? left : right)[static_cast<std::size_t>(c)];
            return inverted ? static_cast<JSAMPLE>(255 - ink) : ink;
        });
}

// The screen colour of `ink` under the simple ink model: light left = (1 - C)(1 - K), ...
inline std::array<int, 3> InkColour(Ink ink) {
    std::array<int, 3> rgb{};
    for (std::size_t c = 0; c < 3; ++c)
        rgb[c] = ((255 - ink[c]) * (255 - ink[3]) + 127) / 255;
    return rgb;
}

} // namespace fixtures

} // namespace quillmere
