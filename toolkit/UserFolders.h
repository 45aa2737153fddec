#pragma once
// The user's own folders as the freedesktop base-directory rules name them, and whether a folder is
// the user's to write into.
#include <string>

namespace quillmere {

// $XDG_CONFIG_HOME when it is an absolute path, else $HOME/.config.
std::string UserConfigHome();

// $XDG_DATA_HOME when it is an absolute path, else $HOME/.local/share.
std::string UserDataHome();

// Whether `folder` exists, belongs to the running user and is writable by them.
bool FolderIsOursAndWritable(const std::string& folder);

// Makes `path` and every missing folder above it (0700 for new ones). True when it is a folder
// afterwards.
bool MakeFolders(const std::string& path);

// Removes the file at `path` (a symbolic link itself, not its target). True when nothing is there
// afterwards.
bool RemoveFile(const std::string& path);

} // namespace quillmere
