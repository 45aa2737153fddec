/*
 * Builds JPEG streams in memory and writes them, with settings, to the paths the program itself
 * reads, so a window under test loads them as it would real files. Write the files before
 * constructing the window that reads them. The reset functions clear the global library, settings
 * and tick flag that tests share. A library or settings file that cannot be written aborts the
 * test program.
 */
#include "SaverFixtures.h"

#include "data/FileLocations.h"
#include "data/ImageLibrary.h"
#include "data/LibraryFormat.h"
#include "data/Settings.h"
#include "data/ShowOptions.h"
#include "slideshow/Saver.h"
#include "toolkit/files/FileIO.h"
#include "toolkit/jpeg/JpegEncoder.h"

#include <QPainter>
#include <cstdio>
#include <cstdlib>
#include <span>

namespace quillmere {

JpegBytes SolidJpeg(int width, int height, QColor colour) {
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(colour);
    return EncodeJpeg(image, 95, false);
}

JpegBytes SplitJpeg(int width, int height, int splitColumn, QColor left, QColor right) {
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(right);
    // The temporary painter is destroyed at the end of this statement, so painting has ended
    // before the image is encoded.
    QPainter(&image).fillRect(0, 0, splitColumn, height, left);
    return EncodeJpeg(image, 95, false);
}

JpegBytes NoiseJpeg(int width, int height) {
    QImage image(width, height, QImage::Format_RGB888);
    // The fixed seed makes the same noise on each run, so separate decodes of it can be compared.
    std::uint32_t state = 1;
    for (int y = 0; y < height; ++y) {
        std::uint8_t* line = image.scanLine(y);
        for (int x = 0; x < 3 * width; ++x) {
            state = state * 1664525u + 1013904223u;
            line[x] = static_cast<std::uint8_t>(state >> 24);
        }
    }
    return EncodeJpeg(image, 90, true);
}

// Patches height and width in the baseline frame header, high byte first: 40000 becomes 0x9C,
// 0x40. The side must fit in 16 bits. Without an FF C0 marker it aborts.
JpegBytes OversizedJpeg(int side) {
    JpegBytes bytes = SolidJpeg(16, 16, Qt::gray);
    for (std::size_t i = 0; i + 8 < bytes.size(); ++i) {
        if (bytes[i] == 0xFF && bytes[i + 1] == 0xC0) { // start of frame: length, precision, H, W
            bytes[i + 5] = bytes[i + 7] = static_cast<std::uint8_t>(side >> 8);
            bytes[i + 6] = bytes[i + 8] = static_cast<std::uint8_t>(side & 0xFF);
            return bytes;
        }
    }
    std::abort();
}

void WriteLibrary(const std::vector<JpegBytes>& entries) {
    std::vector<std::span<const std::uint8_t>> spans(entries.begin(), entries.end());
    const std::vector<std::uint8_t> file = BuildLibrary(spans);
    if (!WriteFileAtomically(LibraryPath(), file))
        std::abort();
}

void RemoveLibrary() {
    std::remove(LibraryPath().c_str());
}

void ResetShowState() {
    if (ImageLibrary.IsLoaded())
        FreeImageLibrary();
    ResetSettings();
    // A test may leave this set, and ticks return at once while it is.
    tickBusy = false;
}

void RemoveShowFiles() {
    ResetShowState();
    RemoveLibrary();
    RemoveSettings();
    std::remove(ShowOptionsPath().c_str());
}

SettingsRecord QuietSettings() {
    SettingsRecord record;
    ResetSettings(record, 40000);
    record.randomOrder = 0;
    record.showClock = 0;
    record.exitOnKey = 0;
    record.exitOnLeftClick = 0;
    record.exitOnRightClick = 0;
    record.exitOnMouseMove = 0;
    return record;
}

void WriteSettings(const SettingsRecord& record, std::int32_t imageCount) {
    if (!SaveSettingsTo(record, imageCount, SettingsPath()))
        std::abort();
}

void RemoveSettings() {
    std::remove(SettingsPath().c_str());
}

// JPEG is lossy, so encoded colours need some tolerance; 0 demands an exact match. The point must
// lie inside the image.
bool ColourNear(const QImage& image, int x, int y, QColor expected, int tolerance) {
    const QColor seen = image.pixelColor(x, y);
    return std::abs(seen.red() - expected.red()) <= tolerance &&
           std::abs(seen.green() - expected.green()) <= tolerance &&
           std::abs(seen.blue() - expected.blue()) <= tolerance;
}

} // namespace quillmere
