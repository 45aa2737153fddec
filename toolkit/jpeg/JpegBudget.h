#pragma once
// What decoding one JPEG stream costs in memory, and whether the stream's bytes can hold the
// picture its frame header declares. Plain arithmetic on facts the decoder reads from the header
// (no libjpeg, no Qt), so that the rule is exact and testable on its own.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace quillmere {

// Decoding one picture never needs more memory than this, in bytes: its pixels plus libjpeg's
// whole-image buffers. It is what a 200-megapixel picture needs at worst in 24-bit colour: a
// progressive stream with full-resolution colour takes 3 bytes of pixels and 6 bytes of
// coefficients a pixel (1.8 GB); the rest is room for sides rounded up to whole blocks.
inline constexpr std::int64_t kMaxDecodeBytes = std::int64_t{1800} << 20;

// A complete Huffman-coded stream spends at least one bit on every 8x8 block (a progressive
// stream's DC scan; a baseline scan needs two). A stream with less than one byte of scan data per
// kMaxBlocksPerScanByte blocks of its largest component, a quarter of that least, declares a
// picture far larger than its bytes can hold.
inline constexpr std::int64_t kMaxBlocksPerScanByte = 32;

// Pictures of up to this many blocks in their largest component (one megapixel) are never judged
// by their bytes: they cost little whatever they hold, and data that ends early is shown as
// libjpeg completes it.
inline constexpr std::int64_t kUnjudgedBlocks = 16384;

// One component as the frame header lays it out: its size in 8x8 blocks and its sampling factors.
struct JpegComponentBlocks {
    int widthInBlocks = 0;
    int heightInBlocks = 0;
    int hSampling = 1;
    int vSampling = 1;
};

// The stream's facts that its decode cost and its plausibility depend on.
struct JpegStreamFacts {
    std::vector<JpegComponentBlocks> components;
    bool multiScan = false;    // progressive or several scans: libjpeg buffers every coefficient
    bool arithmetic = false;   // arithmetic coding: a flat picture takes next to no bytes
    std::size_t scanBytes = 0; // from the first scan's data to the end of the stream
};

// The decoded picture: its size in pixels and bytes per pixel, and whether libjpeg's two-pass
// colour quantiser runs (it keeps the whole picture in 24-bit colour besides).
struct JpegOutputFacts {
    int width = 0;
    int height = 0;
    int components = 3;
    bool twoPassQuantise = false;
};

// Bytes of libjpeg's whole-image coefficient buffers: 0 for a single-scan stream.
std::int64_t CoefficientBufferBytes(const JpegStreamFacts& stream);

// Bytes of the decoded picture with rows padded to 4 bytes (the program's bitmaps), plus the
// quantiser's whole-picture buffer when it runs.
std::int64_t OutputBufferBytes(const JpegOutputFacts& output);

// All the memory the decode needs beyond a few rows of working space.
std::int64_t DecodeBytes(const JpegStreamFacts& stream, const JpegOutputFacts& output);

// False when a Huffman-coded stream beyond kUnjudgedBlocks has fewer than one scan byte per
// kMaxBlocksPerScanByte blocks of its largest component. Arithmetic-coded streams are always
// plausible: only the memory bound limits them.
bool ScanCanHoldPicture(const JpegStreamFacts& stream);

} // namespace quillmere
