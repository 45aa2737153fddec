#pragma once
// What the system says about the running user and its folders: the environment, the home folder,
// who owns a folder. Each call asks anew.
#include <string>

namespace quillmere {

// The value of environment variable `name`; "" when it is not set.
std::string EnvironmentValue(const char* name);

// $HOME when it is set and absolute, else the home folder in the user database for the effective
// user; "" when neither says.
std::string HomeFolder();

// Whether `path` is a folder owned by the effective user that the effective user may write into.
bool FolderIsOwnedAndWritable(const std::string& path);

// Creates the folder `path` and any missing folder above it, each new one with mode 0700 (the
// user's own data). Returns 0 when the folder exists afterwards, otherwise the errno value of the
// step that failed.
int MakeUserFolders(const std::string& path);

} // namespace quillmere
