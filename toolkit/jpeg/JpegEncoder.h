#pragma once
// JPEG encoding through libjpeg into memory, for the tools that build image libraries.
#include <QImage>
#include <cstdint>
#include <vector>

namespace quillmere {

// Encodes `image` as a JFIF stream: Format_Grayscale8 (and Indexed8 images whose table is all grey)
// as a greyscale stream, everything else as YCbCr colour with 2x2 chroma subsampling. `quality` is
// libjpeg's 1..100 scale; `progressive` writes libjpeg's standard progressive scan script.
// `optimisedHuffman` computes Huffman tables for the picture (a few per cent smaller, at the cost
// of a second pass over its coefficients); otherwise the standard tables are used (libjpeg
// optimises the tables of a progressive stream whatever is asked). Throws
// ToolkitError("JPEG error #N") on an encoder failure and for an empty image.
std::vector<std::uint8_t> EncodeJpeg(const QImage& image, int quality, bool progressive,
                                     bool optimisedHuffman = true);

} // namespace quillmere
