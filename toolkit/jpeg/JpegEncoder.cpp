/*
 * Turns a QImage into JPEG bytes held in memory, in a single call. The picture is first brought to
 * one of two layouts that libjpeg reads directly, one grey byte or three RGB bytes per pixel, then
 * fed to it row by row. Errors from libjpeg arrive as C++ exceptions, so cleanup rests on a local
 * guard.
 */
#include "toolkit/jpeg/JpegEncoder.h"

#include "toolkit/jpeg/JpegErrors.h"

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
// after jpeglib.h, which it needs
#include <jerror.h>
#include <string>

namespace quillmere {

namespace {

bool IsGreyImage(const QImage& image) {
    if (image.format() == QImage::Format_Grayscale8)
        return true;
    if (image.format() != QImage::Format_Indexed8)
        return false;
    // The whole table is judged: one coloured entry makes the image colour, even if no pixel uses
    // it.
    for (const QRgb colour : image.colorTable())
        if (qRed(colour) != qGreen(colour) || qGreen(colour) != qBlue(colour))
            return false;
    return true;
}

} // namespace

std::vector<std::uint8_t> EncodeJpeg(const QImage& image, int quality, bool progressive,
                                     bool optimisedHuffman) {
    if (image.isNull())
        ThrowJpegError(JERR_EMPTY_IMAGE);
    const bool grey = IsGreyImage(image);
    const QImage pixels =
        image.convertToFormat(grey ? QImage::Format_Grayscale8 : QImage::Format_RGB888);

    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // Must come before jpeg_create_compress, which can already report errors through `err`.
    info.err = ThrowingJpegErrors(errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Destroys the compressor and frees libjpeg's output buffer however the encoding ends.
    struct Guard {
        jpeg_compress_struct* info;
        unsigned char** buffer;
        ~Guard() {
            jpeg_destroy_compress(info);
            std::free(*buffer);
        }
    } guard{&info, &buffer};

    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(pixels.width());
    info.image_height = static_cast<JDIMENSION>(pixels.height());
    info.input_components = grey ? 1 : 3;
    info.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    // Picks its defaults from in_color_space, so that is set before, and the settings below would
    // be overwritten if made earlier.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    info.dct_method = JDCT_ISLOW;
    info.optimize_coding = optimisedHuffman ? TRUE : FALSE;
    if (progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    // jpeg_write_scanlines advances next_scanline. Rows go one by one because QImage pads them: 5
    // RGB pixels take 15 bytes of a 16-byte line.
    while (info.next_scanline < info.image_height) {
        JSAMPROW row =
            const_cast<JSAMPROW>(pixels.constScanLine(static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    // Flushes the last bytes and sets the final `buffer` and `size`, so the copy must follow it.
    jpeg_finish_compress(&info);
    return std::vector<std::uint8_t>(buffer, buffer + size);
}

} // namespace quillmere
