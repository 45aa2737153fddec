#pragma once
// The user's configuration folder and the few folder and file operations the idle watcher's
// switch needs beyond FileIO.h.
#include <string>

namespace quillmere {

// $XDG_CONFIG_HOME when it is an absolute path, else $HOME/.config, else the password database's
// home folder + "/.config"; "" when none is known.
std::string UserConfigFolder();

// Makes `path` and every missing folder above it (0700 for new ones). True when it is a folder
// afterwards.
bool MakeFolders(const std::string& path);

// Removes the file at `path` (a symbolic link itself, not its target). True when nothing is there
// afterwards.
bool RemoveFile(const std::string& path);

} // namespace quillmere
