#pragma once
// Four-colour (CMYK) JPEG samples to screen colour. libjpeg turns YCCK streams into CMYK but has
// no conversion from CMYK to RGB: the decoder converts each scanline with this.
#include <cstdint>

namespace quillmere {

// Converts `width` pixels of C, M, Y, K samples (4 bytes each) to R, G, B (3 bytes each) by the
// simple ink model R = (255 - C) * (255 - K) / 255, rounded. With `inverted` the samples are in
// Adobe's form, 255 meaning no ink, as applications that write an Adobe APP14 segment store them.
// `cmyk` and `rgb` must not overlap.
void CmykRowToRgb(const std::uint8_t* cmyk, std::uint8_t* rgb, int width, bool inverted);

} // namespace quillmere
