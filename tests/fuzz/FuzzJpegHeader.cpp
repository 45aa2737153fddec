// The JPEG header read alone on arbitrary bytes: fast, so it reaches deep into the markers.
#include "toolkit/ToolkitError.h"
#include "toolkit/jpeg/JpegDecoder.h"

#include <span>

using namespace quillmere;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const JpegHeader header = ReadJpegHeader(std::span<const std::uint8_t>(data, size));
        if (header.width < 0 || header.height < 0)
            __builtin_trap();
        (void)WithinDecodeLimits(header);
    } catch (const ToolkitError&) {
    }
    return 0;
}
