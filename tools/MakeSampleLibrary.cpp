// make-sample-library OUTPUT: draws the sample pictures and writes them as an image library.
// Run at build time with QT_QPA_PLATFORM=offscreen.
#include "data/LibraryFormat.h"
#include "toolkit/files/FileIO.h"
#include "toolkit/jpeg/JpegEncoder.h"
#include "tools/SamplePictures.h"

#include <QGuiApplication>
#include <iostream>

using namespace quillmere;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "Usage: make-sample-library OUTPUT\n";
        return 2;
    }
    // Qt gets a count of its own, 1, so it sees the program name and not OUTPUT. It keeps a
    // reference to the count, which must therefore outlive the application object.
    int qtArgc = 1;
    QGuiApplication application(qtArgc, argv);
    std::vector<std::vector<std::uint8_t>> entries;
    int number = 0;
    for (const SamplePicture& picture : SamplePictureList()) {
        // Numbers start at 1; the number chooses the scene and appears in the caption.
        ++number;
        entries.push_back(EncodeJpeg(DrawSamplePicture(picture, number), 88, picture.progressive));
    }
    // The spans point into `entries`, which must stay unchanged until the library is built.
    const std::vector<std::span<const std::uint8_t>> spans(entries.begin(), entries.end());
    if (!WriteFileAtomically(argv[1], BuildLibrary(spans))) {
        std::cerr << "make-sample-library: cannot write " << argv[1] << '\n';
        return 1;
    }
    return 0;
}
