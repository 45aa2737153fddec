#pragma once
// Small JPEG streams made by the project's own encoder, for tests.
#include <QColor>
#include <QImage>
#include <cstdint>
#include <span>
#include <vector>

#include "data/LibraryFormat.h"
#include "toolkit/jpeg/JpegEncoder.h"

namespace quillmere {

namespace fixtures {

// A w x h picture: a diagonal rainbow for colour, a ramp for greyscale, or one flat colour when
// `flat` is valid.
inline QImage Picture(int w, int h, bool greyscale, QColor flat = QColor()) {
    QImage image(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QColor c = flat.isValid() ? flat
                                            : QColor::fromHsv((x * 359) / std::max(1, w - 1),
                                                              255 - (y * 200) / std::max(1, h),
                                                              255 - (x * 100) / std::max(1, w));
            image.setPixelColor(x, y, c);
        }
    return greyscale ? image.convertToFormat(QImage::Format_Grayscale8) : image;
}

inline std::vector<std::uint8_t> Jpeg(int w, int h, bool greyscale = false,
                                      bool progressive = false, QColor flat = QColor()) {
    return EncodeJpeg(Picture(w, h, greyscale, flat), 90, progressive);
}

inline std::vector<std::uint8_t> Library(const std::vector<std::vector<std::uint8_t>>& entries) {
    const std::vector<std::span<const std::uint8_t>> spans(entries.begin(), entries.end());
    return BuildLibrary(spans);
}

inline void PutWord(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t word) {
    for (int i = 0; i < 4; ++i)
        bytes[offset + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(word >> (8 * i));
}

// The stream with its frame header claiming w x h (the scan data stays as it was).
inline std::vector<std::uint8_t> WithClaimedSize(std::vector<std::uint8_t> jpeg, int w, int h) {
    for (std::size_t i = 2; i + 9 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2)) {
            jpeg[i + 5] = static_cast<std::uint8_t>(h >> 8);
            jpeg[i + 6] = static_cast<std::uint8_t>(h);
            jpeg[i + 7] = static_cast<std::uint8_t>(w >> 8);
            jpeg[i + 8] = static_cast<std::uint8_t>(w);
            break;
        }
    return jpeg;
}

} // namespace fixtures

} // namespace quillmere
