/*
 * Adds up, in 64-bit integers, the bytes a decode will take and tests whether the scan data is
 * long enough for the declared blocks. The cost is the sum of a coefficient part and an output
 * part, while the plausibility test stands apart from both. No function keeps state, so they can
 * be called in any order.
 */
#include "toolkit/jpeg/JpegBudget.h"

#include <algorithm>

namespace quillmere {

namespace {

constexpr std::int64_t kBytesPerBlock = std::int64_t{64} * 2; // 64 coefficients of 16 bits

// The rows libjpeg's quantiser buffer is rounded up to: one strip of the largest sampling.
constexpr std::int64_t kQuantiserStripRows = 16;

// A step below 1 counts as 1, which avoids dividing by zero. Expects a value of 0 or more: 10 with
// step 4 gives 13 / 4 * 4 = 12.
std::int64_t RoundUp(std::int64_t value, std::int64_t step) {
    step = std::max<std::int64_t>(step, 1);
    return (value + step - 1) / step * step;
}

} // namespace

std::int64_t CoefficientBufferBytes(const JpegStreamFacts& stream) {
    if (!stream.multiScan)
        return 0;
    std::int64_t bytes = 0;
    for (const JpegComponentBlocks& c : stream.components)
        bytes += RoundUp(c.widthInBlocks, c.hSampling) * RoundUp(c.heightInBlocks, c.vSampling) *
                 kBytesPerBlock;
    return bytes;
}

std::int64_t OutputBufferBytes(const JpegOutputFacts& output) {
    const std::int64_t width = output.width;
    std::int64_t bytes = RoundUp(width * output.components, 4) * output.height;
    if (output.twoPassQuantise)
        bytes += width * 3 * RoundUp(output.height, kQuantiserStripRows);
    return bytes;
}

std::int64_t DecodeBytes(const JpegStreamFacts& stream, const JpegOutputFacts& output) {
    return CoefficientBufferBytes(stream) + OutputBufferBytes(output);
}

bool ScanCanHoldPicture(const JpegStreamFacts& stream) {
    if (stream.arithmetic)
        return true;
    std::int64_t largest = 0;
    for (const JpegComponentBlocks& c : stream.components)
        largest = std::max(largest, std::int64_t{c.widthInBlocks} * c.heightInBlocks);
    if (largest <= kUnjudgedBlocks)
        return true;
    // Multiplying avoids the truncation of a division: 20000 blocks pass with 625 bytes (20000)
    // but not with 624 (19968).
    return largest <= static_cast<std::int64_t>(stream.scanBytes) * kMaxBlocksPerScanByte;
}

} // namespace quillmere
