#pragma once
// The pictures of the bundled sample library, drawn by the project itself at build time: landscapes
// (mountains, the sea, a lake, a night sky, dunes) in the light of different hours, each with its
// number and size in a small caption in its lower left corner, so that the order can be followed
// on screen without a test card filling it.
#include <QImage>
#include <QSize>
#include <vector>

namespace quillmere {

struct SamplePicture {
    QSize size;
    bool greyscale = false;
    bool progressive = false;
};

// The sample library's pictures in order: smaller than a screen, exactly 1024x768 and 1920x1080,
// larger than a screen, portrait, very wide, greyscale and progressive ones.
std::vector<SamplePicture> SamplePictureList();

// Picture `number` (1-based) of the given kind; needs a QGuiApplication for its text. Deterministic
// for the same fonts.
QImage DrawSamplePicture(const SamplePicture& picture, int number);

} // namespace quillmere
