#include "toolkit/jpeg/CmykColour.h"

namespace quillmere {

namespace {

// a * b / 255 rounded to nearest, for a, b in 0..255.
std::uint8_t Product(unsigned a, unsigned b) {
    const unsigned t = a * b + 128;
    return static_cast<std::uint8_t>((t + (t >> 8)) >> 8);
}

} // namespace

void CmykRowToRgb(const std::uint8_t* cmyk, std::uint8_t* rgb, int width, bool inverted) {
    const unsigned flip = inverted ? 0 : 255; // sample ^ flip = the share of light left
    for (int x = 0; x < width; ++x, cmyk += 4, rgb += 3) {
        const unsigned white = cmyk[3] ^ flip;
        rgb[0] = Product(cmyk[0] ^ flip, white);
        rgb[1] = Product(cmyk[1] ^ flip, white);
        rgb[2] = Product(cmyk[2] ^ flip, white);
    }
}

} // namespace quillmere
