// The JPEG header read, the full decode (every output kind) and the decode of a rectangle (its
// skipped rows and cropped columns) on arbitrary bytes: a stream is decoded or refused with
// ToolkitError, nothing else.
#include "FuzzBudget.h"
#include "toolkit/ToolkitError.h"

#include <algorithm>
#include <span>

using namespace quillmere;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    JpegHeader header;
    try {
        header = ReadJpegHeader(bytes);
    } catch (const ToolkitError&) {
        return 0;
    }
    if (!FullDecodeFitsBudget(header))
        return 0;
    for (int kind = 0; kind < 3; ++kind) {
        try {
            const QImage image = kind == 2 ? DecodeJpegExact(bytes) : DecodeJpeg(bytes, kind == 1);
            if (image.width() != header.width || image.height() != header.height)
                __builtin_trap(); // the header and the pixels disagree
        } catch (const ToolkitError&) {
        }
    }
    // A rectangle off the iMCU grid, from a third of each side to beyond the last column.
    const JpegRegion region{header.width / 3, header.height / 3, header.width,
                            header.height / 3 + 1};
    try {
        const QImage part = DecodeJpegRegion(bytes, false, region);
        if (part.width() != header.width - region.left ||
            part.height() != std::min(region.height, header.height - region.top))
            __builtin_trap(); // not the rectangle clipped to the picture
    } catch (const ToolkitError&) {
    }
    return 0;
}
