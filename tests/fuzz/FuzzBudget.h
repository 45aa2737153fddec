#pragma once
// What one fuzz input may cost. The product accepts pictures of up to kMaxJpegPixels, and a few
// hundred bytes can declare such a size (a 338-byte stream declaring 12352 x 9246 takes over a
// second and 114 MB to decode). The targets decode fully only what fits this budget and leave the
// rest to the header read and the limit check, so that the run's -timeout and -rss_limit_mb (set
// in scripts/fuzz.sh) catch real faults rather than big pictures.
#include "toolkit/jpeg/JpegDecoder.h"

#include <cstdint>

namespace quillmere {

inline constexpr std::int64_t kFuzzDecodePixels = 1 << 20;

// True when a full decode of a stream with this header stays inside the budget: either the
// decoder refuses it before allocating, or it is small.
inline bool FullDecodeFitsBudget(const JpegHeader& header) {
    return !WithinDecodeLimits(header) ||
           static_cast<std::int64_t>(header.width) * header.height <= kFuzzDecodePixels;
}

} // namespace quillmere
