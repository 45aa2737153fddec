#pragma once
// Test libraries: JPEG images of given sizes packed into an image library file.
#include <QImage>
#include <QSize>
#include <cstdint>
#include <string>
#include <vector>

namespace quillmere {

// A recognisable picture: a horizontal red ramp, a vertical green ramp and a blue below 90 from
// `seed`.
QImage FixturePicture(QSize size, int seed);

// A JPEG stream whose header reads but whose pixels can never be decoded: its frame names
// quantisation tables that the stream does not define (libjpeg stops at the start of decoding).
std::vector<std::uint8_t> UndecodableJpeg(QSize size);

// Writes a library of the given entries, byte for byte. Returns false when it cannot be written.
bool WriteLibraryEntries(const std::string& path,
                         const std::vector<std::vector<std::uint8_t>>& streams);

// Writes a library holding one picture per size (seeded by its position) to `path`.
// Returns false when the file cannot be written.
bool WriteFixtureLibrary(const std::string& path, const std::vector<QSize>& sizes);

} // namespace quillmere
