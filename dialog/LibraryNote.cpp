/*
 * Joins one of two opening paragraphs, chosen by the kind of absence, to advice shared by both.
 */
#include "dialog/LibraryNote.h"

namespace quillmere {

std::string LibraryNote(LibraryAbsence absence, const std::string& path) {
    // Each opening ends in a newline, so the one that starts the advice leaves a blank line
    // between them.
    const std::string what = absence == LibraryAbsence::Missing
                                 ? "No image library was found at\n" + path + "\n"
                                 : "The image library\n" + path + "\ncannot be read.\n";
    return what + "\nBuild one from your photographs with quillmere-library (\"quillmere-library "
                  "create\") and put it there.\n\nUntil then no images are listed, and the image "
                  "choices already saved are kept.";
}

} // namespace quillmere
