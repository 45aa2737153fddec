#pragma once
// The "Keep the library up to date" switch of the Photos page: a small file of its own,
// <UserConfigHome()>/quillmere/library-updates, never the settings file. A comment line, then
// "keep-up-to-date=true" or "=false".
#include <string>

namespace quillmere {

std::string LibraryUpdateSettingPath();

// Off when the file is missing, unreadable or says anything else.
bool ReadKeepLibraryUpToDate();

// Writes it atomically, making the folder when needed; 0, or the errno value of what failed.
int WriteKeepLibraryUpToDate(bool on);

} // namespace quillmere
