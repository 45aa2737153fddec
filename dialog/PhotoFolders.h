#pragma once
// The photo folders a user builds their own library from, and where that library goes. The list
// is kept in a small file of its own, never in the settings file.
#include <string>
#include <vector>

namespace quillmere {

// <UserConfigHome()>/quillmere/photo-folders: one folder a line, in the order the user added them.
std::string PhotoFoldersPath();

// The folders in the file; none when it is missing or unreadable. Blank lines are passed over.
std::vector<std::string> LoadPhotoFolders();

// Writes the list atomically, making the folder when needed; false when it cannot be written.
bool SavePhotoFolders(const std::vector<std::string>& folders);

// Where a library built from photo folders is written: UserLibraryTarget() (FileLocations.h), the
// library the program loads next. Its folder is made when needed.
std::string PhotoLibraryTarget();

} // namespace quillmere
