#pragma once
// Where the two data files live: beside the running program, whatever the current directory is.
// Computed anew on every call.
#include <string>

std::string ProgramDirectory();
std::string LibraryPath();  // ProgramDirectory() + "/quillmere.cfl"
std::string SettingsPath(); // ProgramDirectory() + "/quillmere.cfx"
