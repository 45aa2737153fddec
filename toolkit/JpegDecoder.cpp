#include "toolkit/JpegDecoder.h"

#include "toolkit/CmykColour.h"
#include "toolkit/JpegErrors.h"
#include "toolkit/PixelBuffers.h"

#include <cstdio>
#include <jpeglib.h>
// after jpeglib.h, which it needs
#include <jerror.h>
#include <string>
#include <vector>

namespace quillmere {

namespace {

constexpr int kPaletteColours = 236;

enum class Output { Header, Colour, Palette, Exact };

struct DecompressResult {
    JpegHeader header;
    QImage image;
};

// The facts of the stream whose header `info` has read that its decode cost depends on.
JpegStreamFacts StreamFacts(j_decompress_ptr info) {
    JpegStreamFacts facts;
    for (int i = 0; i < info->num_components; ++i) {
        const jpeg_component_info& c = info->comp_info[i];
        facts.components.push_back({static_cast<int>(c.width_in_blocks),
                                    static_cast<int>(c.height_in_blocks), c.h_samp_factor,
                                    c.v_samp_factor});
    }
    facts.multiScan = jpeg_has_multiple_scans(info);
    facts.arithmetic = info->arith_code;
    // The memory source hands libjpeg the whole stream: what it has not read yet is the scans.
    facts.scanBytes = info->src->bytes_in_buffer;
    return facts;
}

// Refuses the decode that the parameters now set in `info` would run when it needs more than
// kMaxDecodeBytes, and holds libjpeg's own whole-image buffers to what is left of the bound.
void LimitDecodeMemory(j_decompress_ptr info, const JpegStreamFacts& stream) {
    jpeg_calc_output_dimensions(info);
    const JpegOutputFacts output{static_cast<int>(info->output_width),
                                 static_cast<int>(info->output_height), info->output_components,
                                 info->quantize_colors && info->two_pass_quantize &&
                                     info->out_color_components == 3};
    if (DecodeBytes(stream, output) > kMaxDecodeBytes)
        ThrowJpegError(JERR_IMAGE_TOO_BIG);
    info->mem->max_memory_to_use = static_cast<long>(kMaxDecodeBytes - OutputBufferBytes(output));
}

// A reduced decode is made for small views, possibly off the UI thread, so its pixels never come
// from the UI thread's recycled buffer.
struct Reduction {
    int denominator = 1;
    bool recycledPixels = true;
};

// libjpeg's progress hook, called between rows of every pass: the one place where a decode that
// runs on a worker learns that nobody wants its picture any more. Throwing here unwinds through
// libjpeg exactly as the error manager's throw does, into the guard of Decompress.
struct CancelWatch {
    jpeg_progress_mgr progress{}; // first: libjpeg hands the hook a pointer to it
    const std::atomic<bool>* cancel = nullptr;

    static void Check(j_common_ptr info) {
        const auto* watch = reinterpret_cast<const CancelWatch*>(info->progress);
        if (watch->cancel->load(std::memory_order_relaxed))
            throw JpegDecodeCancelled();
    }
};

// An RGB888 image quantised to the 6 x 6 x 6 colour cube (216 colours, within kPaletteColours),
// for pictures that libjpeg's quantiser cannot take.
QImage ToColourCube(const QImage& image) {
    QList<QRgb> cube;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                cube.append(qRgb(r * 51, g * 51, b * 51));
    return image.convertToFormat(QImage::Format_Indexed8, cube, Qt::DiffuseDither);
}

// The one place where a decompressor lives: whatever happens inside, the guard destroys it.
DecompressResult Decompress(std::span<const std::uint8_t> bytes, Output output,
                            Reduction reduction = {}, const std::atomic<bool>* cancel = nullptr) {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    info.err = ThrowingJpegErrors(errors);
    jpeg_create_decompress(&info);
    struct Guard {
        jpeg_decompress_struct* info;
        ~Guard() { jpeg_destroy_decompress(info); }
    } guard{&info};
    CancelWatch watch;
    if (cancel) {
        watch.cancel = cancel;
        watch.progress.progress_monitor = CancelWatch::Check;
        info.progress = &watch.progress;
        CancelWatch::Check(reinterpret_cast<j_common_ptr>(&info));
    }

    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);

    DecompressResult result;
    result.header.width = static_cast<int>(info.image_width);
    result.header.height = static_cast<int>(info.image_height);
    result.header.greyscale = info.jpeg_color_space == JCS_GRAYSCALE;
    result.header.progressive = jpeg_has_multiple_scans(&info);
    const JpegStreamFacts stream = StreamFacts(&info);
    result.header.decodeBytes = DecodeBytes(stream, {result.header.width, result.header.height,
                                                     result.header.greyscale ? 1 : 3, false});
    result.header.plausible = ScanCanHoldPicture(stream);
    if (output == Output::Header)
        return result;
    if (!WithinDecodeLimits(result.header))
        ThrowJpegError(JERR_IMAGE_TOO_BIG);

    info.scale_num = 1;
    info.scale_denom = static_cast<unsigned int>(reduction.denominator);
    info.dct_method = JDCT_ISLOW;
    info.do_fancy_upsampling = TRUE;
    info.do_block_smoothing = TRUE;
    info.buffered_image = FALSE;
    // Four-colour streams come out as CMYK and are converted row by row below.
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = result.header.greyscale ? JCS_GRAYSCALE : cmyk ? JCS_CMYK : JCS_RGB;
    // libjpeg quantises only three-component output: a CMYK picture is quantised once it is RGB.
    const bool quantise = !cmyk && (output == Output::Palette ||
                                    (output == Output::Colour && result.header.greyscale));
    if (quantise) {
        info.quantize_colors = TRUE;
        info.desired_number_of_colors = kPaletteColours;
    }
    LimitDecodeMemory(&info, stream);
    jpeg_start_decompress(&info);

    const int width = static_cast<int>(info.output_width);
    const int height = static_cast<int>(info.output_height);
    QImage::Format format = QImage::Format_RGB888;
    int components = 3;
    if (quantise) {
        format = QImage::Format_Indexed8;
        components = 1;
    } else if (result.header.greyscale) {
        format = QImage::Format_Grayscale8;
        components = 1;
    }
    if (info.output_components != (cmyk ? 4 : components))
        ThrowJpegError(JERR_CONVERSION_NOTIMPL);
    QImage image = reduction.recycledPixels ? MakeRecyclableImage(width, height, format)
                                            : QImage(width, height, format);
    if (image.isNull())
        ThrowJpegError(JERR_OUT_OF_MEMORY);
    if (quantise) {
        QList<QRgb> table;
        for (int i = 0; i < info.actual_number_of_colors; ++i) {
            if (info.out_color_components == 1) {
                const int grey = info.colormap[0][i];
                table.append(qRgb(grey, grey, grey));
            } else {
                table.append(qRgb(info.colormap[0][i], info.colormap[1][i], info.colormap[2][i]));
            }
        }
        image.setColorTable(table);
    }
    std::vector<std::uint8_t> cmykRow(cmyk ? 4 * static_cast<std::size_t>(width) : 0);
    while (info.output_scanline < info.output_height) {
        std::uint8_t* line = image.scanLine(static_cast<int>(info.output_scanline));
        JSAMPROW row = cmyk ? cmykRow.data() : line;
        jpeg_read_scanlines(&info, &row, 1);
        if (cmyk)
            CmykRowToRgb(cmykRow.data(), line, width, info.saw_Adobe_marker != FALSE);
    }
    jpeg_finish_decompress(&info);
    if (cmyk && output == Output::Palette)
        image = ToColourCube(image);
    result.image = std::move(image);
    return result;
}

} // namespace

JpegHeader ReadJpegHeader(std::span<const std::uint8_t> bytes) {
    return Decompress(bytes, Output::Header).header;
}

bool WithinDecodeLimits(const JpegHeader& header) {
    return header.width > 0 && header.height > 0 && header.width <= kMaxJpegSide &&
           header.height <= kMaxJpegSide &&
           static_cast<std::int64_t>(header.width) * header.height <= kMaxJpegPixels &&
           header.plausible && header.decodeBytes <= kMaxDecodeBytes;
}

QImage DecodeJpeg(std::span<const std::uint8_t> bytes, bool paletteOutput,
                  const std::atomic<bool>* cancel) {
    return Decompress(bytes, paletteOutput ? Output::Palette : Output::Colour, {}, cancel).image;
}

QImage DecodeJpegReduced(std::span<const std::uint8_t> bytes, bool paletteOutput, int denominator,
                         const std::atomic<bool>* cancel) {
    const bool supported = denominator == 2 || denominator == 4 || denominator == 8;
    return Decompress(bytes, paletteOutput ? Output::Palette : Output::Colour,
                      Reduction{supported ? denominator : 1, false}, cancel)
        .image;
}

QImage DecodeJpegExact(std::span<const std::uint8_t> bytes) {
    return Decompress(bytes, Output::Exact).image;
}

} // namespace quillmere
