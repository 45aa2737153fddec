#pragma once
// The Photos page's own settings of how the library is built: "Keep the library up to date" and
// which of more than 1000 pictures go in. A small file of its own,
// <UserConfigHome()>/quillmere/library-updates, never the settings file: a comment line, then
// "keep-up-to-date=true|false" and "over-1000=spread|newest|first".
#include <string>

#include "dialog/PhotoLibraryBuild.h"

namespace quillmere {

struct LibraryUpdateSettings {
    bool keepUpToDate = false;
    OverLimit overLimit = OverLimit::Spread;
};

std::string LibraryUpdateSettingPath();

// The defaults (off, spread) for what the file lacks, and when it is missing or unreadable.
LibraryUpdateSettings ReadLibraryUpdateSettings();

// Writes them atomically, making the folder when needed; 0, or the errno value of what failed.
int WriteLibraryUpdateSettings(const LibraryUpdateSettings& settings);

} // namespace quillmere
