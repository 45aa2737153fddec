#pragma once
// Small library and settings files beside the test program, where the windows look for them.
#include "data/SettingsRecord.h"

#include <QColor>
#include <QImage>
#include <cstdint>
#include <vector>

namespace quillmere {

using JpegBytes = std::vector<std::uint8_t>;

// A JPEG of `width` x `height` in one colour, or with its left `splitColumn` columns in `left`.
JpegBytes SolidJpeg(int width, int height, QColor colour);
JpegBytes SplitJpeg(int width, int height, int splitColumn, QColor left, QColor right);
// A progressive JPEG of noise: as slow to decode per pixel as pictures get.
JpegBytes NoiseJpeg(int width, int height);
// A valid stream whose header claims `side` x `side` pixels: it loads, but never decodes.
JpegBytes OversizedJpeg(int side);

// Writes the library file the program reads (an empty list gives a library of no images);
// RemoveLibrary leaves no library file at all.
void WriteLibrary(const std::vector<JpegBytes>& entries);
void RemoveLibrary();

// Settings as the defaults give them, with every exit trigger off, the clock off and plain order.
SettingsRecord QuietSettings();
void WriteSettings(const SettingsRecord& record, std::int32_t imageCount);
void RemoveSettings();

// Between the tests of a window: no library loaded, the settings at their defaults, no tick under
// way; RemoveShowFiles takes away the library, settings and show options files they wrote.
void ResetShowState();
void RemoveShowFiles();

// The colour at (x, y) of `image` is within `tolerance` of `expected` in every channel.
bool ColourNear(const QImage& image, int x, int y, QColor expected, int tolerance = 24);

} // namespace quillmere
