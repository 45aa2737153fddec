#include "toolkit/jpeg/JpegDecoder.h"

#include "toolkit/jpeg/CmykColour.h"
#include "toolkit/jpeg/JpegErrors.h"
#include "toolkit/memory/PixelBuffers.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <jpeglib.h>
#include <optional>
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

// The rectangle `region` clipped to a picture of width x height; empty when they do not overlap.
JpegRegion ClipRegion(JpegRegion region, int width, int height) {
    const int left = std::max(region.left, 0);
    const int top = std::max(region.top, 0);
    const int right = static_cast<int>(
        std::min<std::int64_t>(std::int64_t{region.left} + std::max(region.width, 0), width));
    const int bottom = static_cast<int>(
        std::min<std::int64_t>(std::int64_t{region.top} + std::max(region.height, 0), height));
    if (right <= left || bottom <= top)
        return {};
    return {left, top, right - left, bottom - top};
}

// A cropped or skipped decode treats its first row and its first and last columns as the picture's
// edge, where fancy upsampling (which reaches one chroma sample, at most two pixels, into the
// neighbours) replicates samples instead. Decoding one iMCU more on each side (where the picture
// has it) keeps the pixels of the rectangle itself exactly those of a full decode. Block smoothing
// reads its neighbouring blocks from the whole-image coefficient buffer, which cropping leaves
// whole.
constexpr int kRegionMarginIMcus = 1;

// Reads the rows and columns of `region` (within the picture) of the decode that `info` has
// started into `image`, which has the region's size: libjpeg skips the rows above (no inverse
// DCT, no upsampling) and decodes only the iMCU columns around the rectangle; the rows below are
// never decoded. Four-colour rows are converted as they come.
void ReadRegion(j_decompress_ptr info, JpegRegion region, bool cmyk, QImage& image) {
    const int imcuWidth = info->max_h_samp_factor * info->min_DCT_scaled_size;
    const int imcuHeight = info->max_v_samp_factor * info->min_DCT_scaled_size;
    const int width = static_cast<int>(info->output_width);
    const int marginLeft = std::max(region.left - kRegionMarginIMcus * imcuWidth, 0);
    const int marginRight =
        std::min(region.left + region.width + kRegionMarginIMcus * imcuWidth, width);
    auto cropLeft = static_cast<JDIMENSION>(marginLeft);
    auto cropWidth = static_cast<JDIMENSION>(marginRight - marginLeft);
    jpeg_crop_scanline(info, &cropLeft, &cropWidth); // widens to whole iMCU columns
    const int firstRow = std::max(region.top - kRegionMarginIMcus * imcuHeight, 0);
    if (firstRow > 0)
        jpeg_skip_scanlines(info, static_cast<JDIMENSION>(firstRow));

    const int components = info->output_components;
    const std::size_t skipBytes =
        static_cast<std::size_t>(region.left - static_cast<int>(cropLeft)) * components;
    const std::size_t keptBytes = static_cast<std::size_t>(region.width) * components;
    std::vector<std::uint8_t> rowBytes(static_cast<std::size_t>(cropWidth) * components);
    JSAMPROW row = rowBytes.data();
    const auto end = static_cast<JDIMENSION>(region.top + region.height);
    while (info->output_scanline < end) {
        const int y = static_cast<int>(info->output_scanline) - region.top;
        jpeg_read_scanlines(info, &row, 1);
        if (y < 0)
            continue; // a margin row
        std::uint8_t* line = image.scanLine(y);
        if (cmyk)
            CmykRowToRgb(row + skipBytes, line, region.width, info->saw_Adobe_marker != FALSE);
        else
            std::memcpy(line, row + skipBytes, keptBytes);
    }
    // The rows below are left undecoded: the guard's destroy ends the decompression.
}

// The one place where a decompressor lives: whatever happens inside, the guard destroys it.
// With `region`, only that rectangle of the picture (clipped to it) is made.
DecompressResult Decompress(std::span<const std::uint8_t> bytes, Output output,
                            Reduction reduction = {}, const std::atomic<bool>* cancel = nullptr,
                            std::optional<JpegRegion> region = std::nullopt) {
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

    if (region) {
        region = ClipRegion(*region, static_cast<int>(info.output_width),
                            static_cast<int>(info.output_height));
        if (region->width == 0)
            ThrowJpegError(JERR_BAD_CROP_SPEC);
    }
    // Quantised output depends on every pixel before it (error diffusion, and a palette chosen
    // from the whole picture): it is decoded whole and its rectangle copied out below.
    const bool cropped = region && !quantise && !(cmyk && output == Output::Palette);
    const int width = cropped ? region->width : static_cast<int>(info.output_width);
    const int height = cropped ? region->height : static_cast<int>(info.output_height);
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
    // A whole picture decoded only to have a rectangle copied out is freed at once, never kept
    // for reuse: the buffer kept would be the whole picture's, not the rectangle's.
    const bool recycled = reduction.recycledPixels && (!region || cropped);
    QImage image =
        recycled ? MakeRecyclableImage(width, height, format) : QImage(width, height, format);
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
    if (cropped) {
        ReadRegion(&info, *region, cmyk, image);
        result.image = std::move(image);
        return result;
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
    if (region)
        image = image.copy(region->left, region->top, region->width, region->height);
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

QImage DecodeJpegRegion(std::span<const std::uint8_t> bytes, bool paletteOutput, JpegRegion region,
                        const std::atomic<bool>* cancel) {
    return Decompress(bytes, paletteOutput ? Output::Palette : Output::Colour, {}, cancel, region)
        .image;
}

QImage DecodeJpegExact(std::span<const std::uint8_t> bytes) {
    return Decompress(bytes, Output::Exact).image;
}

} // namespace quillmere
