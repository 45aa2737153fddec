// The JPEG header read and the full decode (every output kind) on arbitrary bytes: a stream is
// decoded or refused with ToolkitError, nothing else.
#include "FuzzBudget.h"
#include "toolkit/ToolkitError.h"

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
    return 0;
}
