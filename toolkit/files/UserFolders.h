#pragma once
// The user's own folders as the freedesktop base-directory rules name them, what the system says
// about the running user (the environment, the home folder), and whether a folder is the user's to
// write into. Each call asks anew.
#include <string>

namespace quillmere {

// $XDG_CONFIG_HOME when it is an absolute path, else $HOME/.config.
std::string UserConfigHome();

// $XDG_DATA_HOME when it is an absolute path, else $HOME/.local/share.
std::string UserDataHome();

// Whether `folder` exists, belongs to the running user and is writable by them.
bool FolderIsOursAndWritable(const std::string& folder);

// The value of environment variable `name`; "" when it is not set.
std::string EnvironmentValue(const char* name);

// $HOME when it is set and absolute, else the home folder in the user database for the effective
// user; "" when neither says.
std::string HomeFolder();

// Creates the folder `path` and any missing folder above it, each new one with mode 0700 (the
// user's own data). Returns 0 when the folder exists afterwards, otherwise the errno value of the
// step that failed.
int MakeUserFolders(const std::string& path);

// Removes the file at `path` (a symbolic link itself, not its target). True when nothing is there
// afterwards.
bool RemoveFile(const std::string& path);

} // namespace quillmere
