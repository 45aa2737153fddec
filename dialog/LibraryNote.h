#pragma once
// The note the settings dialog shows in place of the image list's thumbnail when it has no image
// library to show. Pure logic.
#include <string>

namespace quillmere {

enum class LibraryAbsence { Missing, Unreadable };

// Says what is wrong with the library at `path`, that `quillmere-library` builds one, and that the
// image choices already saved are kept meanwhile.
std::string LibraryNote(LibraryAbsence absence, const std::string& path);

} // namespace quillmere
