#pragma once
// JPEG streams read through libjpeg from memory. Every fatal decoder error, and a stream too large
// to decode, is raised as ToolkitError("JPEG error #N") with libjpeg's message code N; decoder
// warnings (for example data that ends early) are ignored and decoding goes on.
#include "toolkit/jpeg/JpegBudget.h"

#include <QImage>
#include <atomic>
#include <cstdint>
#include <exception>
#include <span>

namespace quillmere {

struct JpegHeader {
    int width = 0;
    int height = 0;
    bool greyscale = false;   // the stream's colour space is greyscale
    bool progressive = false; // the stream has more than one scan
    // For a full-size decode to 24-bit colour (8-bit for greyscale): the memory it needs in bytes,
    // and whether the stream's bytes can hold the picture it declares (see JpegBudget.h).
    std::int64_t decodeBytes = 0;
    bool plausible = true;
};

// Decoding refuses images beyond these limits before allocating anything: each side at most
// kMaxJpegSide pixels and at most kMaxJpegPixels pixels in all (about 600 MB as 24-bit colour),
// a decode needing at most kMaxDecodeBytes, and bytes that can hold the declared picture.
inline constexpr int kMaxJpegSide = 32767;
inline constexpr std::int64_t kMaxJpegPixels = 200'000'000;

// Reads the header only; no pixels are decoded. Throws ToolkitError for a stream without a valid
// header (53: no start-of-image marker, 42: empty input).
JpegHeader ReadJpegHeader(std::span<const std::uint8_t> bytes);

// True when DecodeJpeg would accept a stream with this header: within the side and pixel limits,
// plausible, and needing at most kMaxDecodeBytes. (Palette output may need more: DecodeJpeg
// checks again with the output it makes.)
bool WithinDecodeLimits(const JpegHeader& header);

// Raised by a decode whose cancel flag was set while it ran: the decode ended early, made nothing
// and left nothing behind. Not a fault of the picture, so never shown to the user.
class JpegDecodeCancelled : public std::exception {
public:
    const char* what() const noexcept override { return "JPEG decode cancelled"; }
};

// Decodes the whole stream at full size with the accurate integer inverse DCT, fancy upsampling and
// block smoothing. Colour images give Format_RGB888; four-colour (CMYK and YCCK) streams are
// converted to RGB by CmykRowToRgb, and their palette output is the 216-colour cube. Greyscale
// images, and every image when `paletteOutput` is true, give Format_Indexed8 with a colour table of
// at most 236 entries made by libjpeg's colour quantiser (grey levels for a greyscale image).
// Throws ToolkitError on a fatal error, and "JPEG error #41" (libjpeg's JERR_IMAGE_TOO_BIG) before
// any large allocation when the image lies beyond the decode limits or the decode with this output
// would need more than kMaxDecodeBytes.
// Safe on any thread. When `cancel` is given, the decode looks at it between rows of every pass
// and throws JpegDecodeCancelled soon after another thread sets it (within one row of
// macroblocks, milliseconds even for the largest pictures); the flag must outlive the call.
QImage DecodeJpeg(std::span<const std::uint8_t> bytes, bool paletteOutput,
                  const std::atomic<bool>* cancel = nullptr);

// Decodes like DecodeJpeg at 1/`denominator` of the size with libjpeg's DCT scaling: each side
// becomes side / denominator rounded up. `denominator` is 1, 2, 4 or 8 (any other value counts as
// 1). The size limits apply to the stream's full size. Safe on any thread; `cancel` as for
// DecodeJpeg.
QImage DecodeJpegReduced(std::span<const std::uint8_t> bytes, bool paletteOutput, int denominator,
                         const std::atomic<bool>* cancel = nullptr);

// A rectangle of a picture, in the picture's pixels at full size.
struct JpegRegion {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const JpegRegion&) const = default;
};

// Decodes only the rectangle `region` of the picture, clipped to it: the image has the clipped
// rectangle's size, and its pixels, format and colour table are exactly those of the same
// rectangle of DecodeJpeg(bytes, paletteOutput). For 24-bit colour output the rows above the
// rectangle are skipped, the rows below it are never decoded and of each row only the columns
// near the rectangle are; quantised output (greyscale pictures, palette output) depends on the
// whole picture, so it is decoded whole and the rectangle copied out. Either way the image
// returned holds only the rectangle. Throws "JPEG error #N" as DecodeJpeg does, and with
// libjpeg's JERR_BAD_CROP_SPEC when the rectangle lies outside the picture. Safe on any thread;
// `cancel` as for DecodeJpeg.
QImage DecodeJpegRegion(std::span<const std::uint8_t> bytes, bool paletteOutput, JpegRegion region,
                        const std::atomic<bool>* cancel = nullptr);

// Decodes at full quality for re-encoding: Format_Grayscale8 for greyscale images, Format_RGB888
// otherwise, never quantised. Same errors as DecodeJpeg.
QImage DecodeJpegExact(std::span<const std::uint8_t> bytes);

} // namespace quillmere
