#pragma once
// The program-wide settings record and its file beside the program.
#include "data/SettingsRecord.h"

#include <string>

// The one settings record of the process. Reset at start-up, replaced from the file at each window
// construction, edited only by the settings dialog.
extern quillmere::SettingsRecord SaverSettings;

// Defaults, with today's local day number in both stamps.
void ResetSettings();

// Replaces SaverSettings by the file at SettingsPath() when it can be read and its header is right;
// otherwise leaves the record as it is. Reports nothing.
void LoadSettings();
namespace quillmere {
void LoadSettingsFrom(SettingsRecord& record, const std::string& path);
}

// Writes SaverSettings with its first `flagCount` image flags (one per library image) to
// SettingsPath(). The count is the caller's, so the save does not depend on whether the image
// store is still loaded. The new file replaces the old one only once it is complete, so a failed
// save leaves the previous file intact. Reports nothing.
void SaveSettings(std::int32_t flagCount);
// SaveSettings(ImageLibrary.imageCount): only while the store is loaded, since a freed store
// counts no images and the file would keep no image flags.
void SaveSettings();
namespace quillmere {
bool SaveSettingsTo(const SettingsRecord& record, std::int32_t imageCount, const std::string& path);
}
