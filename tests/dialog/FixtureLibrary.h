#pragma once
// Test libraries: JPEG images of given sizes packed into an image library file.
#include <QImage>
#include <QSize>
#include <string>
#include <vector>

// A recognisable picture: a horizontal red ramp, a vertical green ramp and a blue below 90 from
// `seed`.
QImage FixturePicture(QSize size, int seed);

// Writes a library holding one picture per size (seeded by its position) to `path`.
// Returns false when the file cannot be written.
bool WriteFixtureLibrary(const std::string& path, const std::vector<QSize>& sizes);
