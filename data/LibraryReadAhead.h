#pragma once
// The image library file read, and the picture that will be shown first decoded, on a worker thread
// while the program starts: the toolkit's start and the connection to the display take about as
// long as a large picture's decode, and neither needs the other.
//
// Nothing of it is visible. The worker reports nothing and touches no program-wide state; the
// library load and the picture area take its results only where they are exactly what they would
// read or decode themselves, and otherwise do their own work, with its errors, at their own time.
#include "data/LibraryFormat.h"

#include <QImage>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace quillmere {

// Names, on the worker, the library position whose picture to decode once the file is laid out;
// -1 for none. It must not touch program-wide state.
using FirstPictureChooser = std::function<std::int32_t(const LibraryLayout& layout)>;

// Starts the worker: reads the file at `libraryPath`, lays it out, and decodes the chosen entry as
// DecodeJpeg(entry, false) would. At most once per process, before any window is built.
void StartLibraryReadAhead(const std::string& libraryPath, FirstPictureChooser choose);

// The bytes the worker read, when it read them from `path` and the file there is still the same,
// unchanged (FileIdentity); waits for the read to end. Otherwise null. Handed out once.
std::shared_ptr<const std::vector<std::uint8_t>> TakeLibraryReadAhead(const std::string& path);

// The pixels decoded ahead, when `bytes` are the very entry they were decoded from (the same
// memory, so only after TakeLibraryReadAhead handed the bytes out) and `paletteOutput` is false;
// waits for the decode to end. Otherwise, or when the decode failed, a null image. The first call
// takes the result, whatever it returns: a call that cannot use it stops the decode and frees its
// pixels, without waiting for the decode to end.
QImage TakePictureDecodedAhead(std::span<const std::uint8_t> bytes, bool paletteOutput);

// For a show that will not take the picture (its order is empty, its first picture is another,
// it closes first): stops the decode and frees its pixels at once; later takes give nothing.
void DropPictureDecodedAhead();

// True while the worker decodes the first picture or holds its pixels for a take: the memory
// the read-ahead costs the process beside the library's bytes.
bool HoldsPictureDecodedAhead();

} // namespace quillmere
