#pragma once
// Where the two data files live: beside the running program, whatever the current directory is,
// under the names in the program-wide ProductConstants (so only after the start-up step has made
// them). Computed anew on every call.
#include <string>
#include <string_view>

std::string ProgramDirectory();
std::string LibraryPath();  // ProgramDirectory() + "/" + ProductConstants.LibraryFileName
std::string SettingsPath(); // ProgramDirectory() + "/" + ProductConstants.SettingsFileName

namespace quillmere {

// The directory part of a program path, without its trailing "/": "" for a path in the root
// directory or without any "/".
std::string ProgramDirectoryOf(std::string_view modulePath);

} // namespace quillmere
