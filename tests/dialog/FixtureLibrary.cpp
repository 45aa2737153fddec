/*
 * Draws seeded test pictures, encodes them as JPEG streams and packs the streams into one library
 * file. WriteFixtureLibrary draws and encodes one picture per size, then hands the streams to
 * WriteLibraryEntries, which does the packing and writing for both. UndecodableJpeg starts from
 * the same picture and encoder but edits the finished stream.
 */
#include "FixtureLibrary.h"

#include "data/LibraryFormat.h"
#include "toolkit/jpeg/JpegEncoder.h"

#include <cstddef>
#include <fstream>
#include <span>

namespace quillmere {

QImage FixturePicture(QSize size, int seed) {
    QImage image(size, QImage::Format_RGB888);
    for (int y = 0; y < size.height(); ++y) {
        uchar* line = image.scanLine(y);
        for (int x = 0; x < size.width(); ++x) {
            uchar* pixel = line + std::ptrdiff_t{3} * x;
            // The divisor makes the last column exactly 255; max keeps a one-pixel-wide picture
            // from dividing by zero.
            pixel[0] = static_cast<uchar>(x * 255 / std::max(1, size.width() - 1));
            pixel[1] = static_cast<uchar>(y * 255 / std::max(1, size.height() - 1));
            // Seeds 0, 1 and 2 give 0, 30 and 60; seed 3 gives 0 again, so it equals seed 0 at the
            // same size.
            pixel[2] = static_cast<uchar>((seed * 30) %
                                          90); // dark blue: the Xvfb tests find pictures by it
        }
    }
    return image;
}

std::vector<std::uint8_t> UndecodableJpeg(QSize size) {
    std::vector<std::uint8_t> jpeg = EncodeJpeg(FixturePicture(size, 0), 90, false);
    // Each quantisation-table segment (FF DB, length, then per table a precision-and-id byte and
    // 64 values) gets its ids moved from 0 and 1 to 2 and 3.
    for (std::size_t i = 2; i + 4 < jpeg.size();) {
        if (jpeg[i] != 0xFF)
            break;
        const std::uint8_t marker = jpeg[i + 1];
        // The big-endian length counts its own two bytes but not the marker, hence the step of 2 +
        // length. A length of 67 holds one table, 132 two.
        const std::size_t length = (std::size_t{jpeg[i + 2]} << 8) | jpeg[i + 3];
        if (marker == 0xDB)
            for (std::size_t t = i + 4; t < i + 2 + length; t += 65)
                jpeg[t] = static_cast<std::uint8_t>(jpeg[t] + 2);
        // Entropy-coded data follows the scan header, so segments can't be walked past it.
        if (marker == 0xDA)
            break;
        i += 2 + length;
    }
    return jpeg;
}

bool WriteLibraryEntries(const std::string& path,
                         const std::vector<std::vector<std::uint8_t>>& streams) {
    std::vector<std::span<const std::uint8_t>> entries(streams.begin(), streams.end());
    const std::vector<std::uint8_t> bytes = BuildLibrary(entries);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

bool WriteFixtureLibrary(const std::string& path, const std::vector<QSize>& sizes) {
    std::vector<std::vector<std::uint8_t>> streams;
    for (std::size_t i = 0; i < sizes.size(); ++i)
        streams.push_back(EncodeJpeg(FixturePicture(sizes[i], static_cast<int>(i)), 90, false));
    return WriteLibraryEntries(path, streams);
}

} // namespace quillmere
